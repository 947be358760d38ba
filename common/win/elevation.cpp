/*
 * Tells whether the process token is elevated; nothing when the token cannot be opened or its
 * elevation read.
 */
#include "common/win/elevation.h"

#include <windows.h>

#include "common/win/owner.h"

namespace zolvan::win {

std::optional<bool> runsElevated() {
    KernelHandle token;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()) ||
        !GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size)) {
        return std::nullopt;
    }
    return elevation.TokenIsElevated != 0;
}

} // namespace zolvan::win
