/*
 * Names a file or folder by its volume serial number and file index, read from an open handle, so
 * that differently spelled paths to one object compare equal.
 */
#include "setup/win/file_identity.h"

#include "common/win/owner.h"
#include "common/win/wide.h"

namespace zolvan::setup {

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION &information) {
    return {information.dwVolumeSerialNumber, information.nFileIndexHigh,
            information.nFileIndexLow};
}

std::optional<FileIdentity> identityOf(const std::string &path) {
    // Attribute-only access with full sharing opens even files that others hold, and backup
    // semantics let a folder be opened too.
    const win::FileHandle file(CreateFileW(win::widen(path).c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                           nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.get(), &information)) {
        return std::nullopt;
    }
    return identityOf(information);
}

} // namespace zolvan::setup
