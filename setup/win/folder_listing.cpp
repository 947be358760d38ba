/*
 * Lists a folder's names through a handle already open on it, reading records in batches into a
 * fixed buffer until the system reports that no more files remain.
 */
#include "setup/win/folder_listing.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

namespace zolvan::setup {

std::vector<std::string> namesIn(HANDLE folder, const std::string &path) {
    std::vector<std::string> names;
    alignas(8) unsigned char buffer[16384];
    // The restart class on the first call starts the listing from the first entry even if this
    // handle was listed before; later calls continue from there.
    for (FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;;
         kind = FileIdBothDirectoryInfo) {
        if (!GetFileInformationByHandleEx(folder, kind, buffer, sizeof buffer)) {
            const DWORD error = GetLastError();
            if (error == ERROR_NO_MORE_FILES) {
                return names;
            }
            throw win::systemFailure("Не удалось прочитать содержимое папки", path, error);
        }
        for (std::size_t at = 0;;) {
            const auto *entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO *>(buffer + at);
            // FileNameLength counts bytes and the name is not terminated, hence the division.
            const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") {
                names.push_back(win::narrow(name));
            }
            if (entry->NextEntryOffset == 0) {
                break;
            }
            at += entry->NextEntryOffset;
        }
    }
}

} // namespace zolvan::setup
