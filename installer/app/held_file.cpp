/*
 * Opens a file by path and keeps its handle for the object's life, sharing it for reading only, so
 * the content bytes() returns is what was checked at open. The handle also carries delete access,
 * which deleteWhenReleased needs to mark the file for removal once the destructor closes the
 * handle.
 */
#include "installer/app/held_file.h"

#include "common/win/wide.h"
#include "common/win/system_error.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zolvan::installer {

std::optional<HeldFile> HeldFile::open(const std::string &path) {
    // Others may read it, not write, rename or delete it; a link is opened
    // as itself, not followed.
    const HANDLE handle =
        CreateFileW(win::widen(path).c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return std::nullopt;
        }
        throw win::systemFailure("Не удалось открыть файл", path, error);
    }
    // Wrapped before the checks below so that a throw there closes the handle through the
    // destructor.
    HeldFile file(path, handle);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        throw win::systemFailure("Не удалось прочитать сведения о файле", path, GetLastError());
    }
    // A reparse point, a folder, or a file with another hard link is refused; a link count of 2
    // means the same data is reachable under a second name.
    if ((information.dwFileAttributes &
         (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ||
        information.nNumberOfLinks != 1) {
        throw std::runtime_error("Файл \"" + path +
                                 "\" — ссылка на другой файл; программа установки его не берет.");
    }
    return file;
}

// The moved-from object gets INVALID_HANDLE_VALUE, so only one destructor closes the handle.
HeldFile::HeldFile(HeldFile &&other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}

HeldFile::~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        CloseHandle(handle_);
    }
}

std::vector<std::uint8_t> HeldFile::bytes() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_, &size)) {
        throw win::systemFailure("Не удалось прочитать файл", path_, GetLastError());
    }
    std::vector<std::uint8_t> content(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < content.size()) {
        DWORD read = 0;
        // Reads in pieces of at most 1 MiB (1u << 20 bytes), since ReadFile takes a DWORD count: a
        // 3 MiB file takes three calls, and a read of zero before the size is reached throws
        // instead of looping.
        const DWORD chunk = DWORD(std::min<std::size_t>(content.size() - done, 1u << 20));
        if (!ReadFile(handle_, content.data() + done, chunk, &read, nullptr) || read == 0) {
            throw win::systemFailure("Не удалось прочитать файл", path_, GetLastError());
        }
        done += read;
    }
    return content;
}

bool HeldFile::deleteWhenReleased() {
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition,
                                      sizeof disposition) != FALSE;
}

} // namespace zolvan::installer
