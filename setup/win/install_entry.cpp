/*
 * Reads the installed folder from the registry and compares folders by file identity.
 */
#include "setup/win/install_entry.h"

#include "common/win/wide.h"
#include "setup/install_layout.h"
#include "setup/win/file_identity.h"

#include <windows.h>

namespace zolvan::setup {
std::optional<std::string> installedFolder() {
    const std::wstring key = win::widen(kUninstallKey);
    wchar_t value[2048] = {};
    // The size leaves one wchar_t spare, so the zeroed buffer keeps a terminator after the value.
    DWORD size = sizeof value - sizeof(wchar_t);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return installFolderOfEntry(win::narrow(value));
}

bool sameFolder(const std::string &a, const std::string &b) {
    const auto first = identityOf(a);
    // A path that cannot be opened never matches, even when both paths fail to open.
    return first && first == identityOf(b);
}

} // namespace zolvan::setup
