/*
 * Reads a file in 64 KiB chunks, appending each one until ReadFile succeeds with zero bytes, which
 * marks the file's end.
 */
#include "common/win/file_bytes.h"

namespace zolvan::win {

std::optional<std::string> readToEnd(HANDLE file) {
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, got);
    }
    return std::nullopt;
}

} // namespace zolvan::win
