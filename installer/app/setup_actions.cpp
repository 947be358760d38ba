#include "installer/app/setup_actions.h"

#include "common/win/owner.h"
#include "common/win/wide.h"
#include "setup/folder_trust.h"
#include "installer/core/wizard_model.h"

#include <shlobj.h>

namespace zolvan::installer {

// Not a directory search: that misses "C:\Apps\" and "C:\", and a wildcard
// would find whatever it matches.
bool folderExists(const std::string &path) {
    return GetFileAttributesW(win::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string freeSpaceLabel(const std::string &destDir) {
    const std::string folder = setup::nearestExistingFolder(destDir, [](const std::string &path) {
        const DWORD attributes = GetFileAttributesW(win::widen(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    });
    // Asked of the folder itself, not of its drive's root: a mounted folder
    // is another volume.
    const std::wstring directory = win::widen(folder.ends_with('\\') ? folder : folder + "\\");
    ULARGE_INTEGER available{}, total{}, free{};
    if (folder.empty() || !GetDiskFreeSpaceExW(directory.c_str(), &available, &total, &free)) {
        free.QuadPart = 0;
    }
    return freeSpaceText(free.QuadPart);
}

std::string browseForFolder(HWND owner) {
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = L"Select Folder";
    info.ulFlags = BIF_DONTGOBELOWDOMAIN;
    const win::CoTaskMemory<PIDLIST_ABSOLUTE> item(SHBrowseForFolderW(&info));
    if (!item) {
        return {};
    }
    wchar_t path[MAX_PATH] = {};
    return SHGetPathFromIDListW(item.get(), path) ? win::narrow(path) : std::string();
}

} // namespace zolvan::installer
