/*
 * Resolves a shell known folder to a narrow path, and throws a failure naming the folder when the
 * shell cannot resolve it.
 */
#include "setup/win/known_folder.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

namespace zolvan::setup {

std::string knownFolder(REFKNOWNFOLDERID id, const char *what) {
    win::CoTaskMemory<PWSTR> folder;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, folder.put());
    if (FAILED(result)) {
        // The HRESULT itself is passed to the failure as its error code.
        throw win::systemFailure(std::string("Не удалось узнать ") + what,
                                 static_cast<DWORD>(result));
    }
    return win::narrow(folder.get());
}

} // namespace zolvan::setup
