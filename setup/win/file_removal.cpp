/*
 * Deletes one file by path, clearing the read-only attribute first because DeleteFileW refuses a
 * read-only file.
 */
#include "setup/win/file_removal.h"

#include "common/win/wide.h"

namespace zolvan::setup {

DWORD deleteWhateverAttributes(const std::string &path) {
    const std::wstring file = win::widen(path);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    // When the attributes cannot be read, nothing is cleared and the delete reports its own error.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFileAttributesW(file.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    }
    return DeleteFileW(file.c_str()) ? DWORD(ERROR_SUCCESS) : GetLastError();
}

} // namespace zolvan::setup
