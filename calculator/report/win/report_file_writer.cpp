#include "calculator/report/win/report_file_writer.h"

#include <windows.h>

#include "calculator/report/report_file.h"
#include "win/message_box.h"
#include "win/wide.h"

namespace zolvan::win {
namespace {

std::string failure(const std::string &path, DWORD error) {
    return "Не удалось записать отчет в файл \"" + path + "\": " + systemErrorText(error) + ".";
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle() { close(); }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    bool close() {
        const bool ok = !valid() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE handle_;
};

// Returns 0 or the system's error code.
DWORD writeAll(HANDLE file, const std::string &bytes) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return GetLastError();
    }
    if (written != bytes.size()) {
        return ERROR_DISK_FULL;
    }
    return FlushFileBuffers(file) ? 0 : GetLastError();
}

std::optional<std::string> append(const std::string &path, const std::string &bytes) {
    const std::wstring widePath = widen(path);
    FileHandle file(CreateFileW(widePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return failure(path, GetLastError());
    }
    const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
    LARGE_INTEGER oldSize{};
    DWORD error = 0;
    if (!GetFileSizeEx(file.get(), &oldSize) ||
        !SetFilePointerEx(file.get(), oldSize, nullptr, FILE_BEGIN)) {
        error = GetLastError();
    } else {
        error = writeAll(file.get(), bytes);
    }
    if (error == 0) {
        return file.close() ? std::nullopt : std::optional(failure(path, GetLastError()));
    }
    // No half report: cut the file back to what it held, or remove it if new.
    SetFilePointerEx(file.get(), oldSize, nullptr, FILE_BEGIN);
    SetEndOfFile(file.get());
    file.close();
    if (created) {
        DeleteFileW(widePath.c_str());
    }
    return failure(path, error);
}

std::optional<std::string> replace(const std::string &path, const std::string &bytes) {
    const std::wstring widePath = widen(path);
    const auto slash = widePath.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"." : widePath.substr(0, slash);
    wchar_t tempPath[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(folder.c_str(), L"rep", 0, tempPath)) {
        return failure(path, GetLastError());
    }
    DWORD error = 0;
    {
        FileHandle temp(CreateFileW(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!temp.valid()) {
            error = GetLastError();
        } else if ((error = writeAll(temp.get(), bytes)) == 0 && !temp.close()) {
            error = GetLastError();
        }
    }
    if (error == 0 && !MoveFileExW(tempPath, widePath.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) {
        DeleteFileW(tempPath);
        return failure(path, error);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> writeReportFile(const std::string &path,
                                           const std::vector<std::string> &lines, WriteMode mode) {
    const std::string bytes = reportFileBytes(lines);
    return mode == WriteMode::Append ? append(path, bytes) : replace(path, bytes);
}

} // namespace zolvan::win
