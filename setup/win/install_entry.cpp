#include "setup/win/install_entry.h"

#include "common/win/owner.h"
#include "common/win/wide.h"
#include "setup/install_layout.h"

#include <windows.h>

#include <tuple>

namespace zolvan::setup {
namespace {

// The volume and the file's index: one folder whatever the spelling.
std::optional<std::tuple<DWORD, DWORD, DWORD>> identity(const std::string &path) {
    const win::FileHandle file(CreateFileW(win::widen(path).c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                           nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.get(), &information)) {
        return std::nullopt;
    }
    return std::tuple{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                      information.nFileIndexLow};
}

} // namespace

std::optional<std::string> installedFolder() {
    const std::wstring key = win::widen(kUninstallKey);
    wchar_t value[2048] = {};
    DWORD size = sizeof value - sizeof(wchar_t);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr,
                     value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return installFolderOfEntry(win::narrow(value));
}

bool sameFolder(const std::string &a, const std::string &b) {
    const auto first = identity(a);
    return first && first == identity(b);
}

} // namespace zolvan::setup
