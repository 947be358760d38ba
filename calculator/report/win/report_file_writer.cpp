#include "calculator/report/win/report_file_writer.h"

#include <windows.h>

#include "calculator/report/report_file.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

namespace zolvan::calculator {
namespace {

win::Failure failure(const std::string &path, DWORD error) {
    return win::systemFailure("Не удалось записать отчет в файл", path, error);
}

// 0, or the system's error code and whether it came from opening the file:
// a refusal to open says the place is not the user's to write, while a
// failure later, or a file in use, says nothing about the place.
struct WriteError {
    DWORD code = 0;
    bool opening = false;

    static WriteError none() { return {}; }
    static WriteError atOpening(DWORD code) { return {code, true}; }
    static WriteError later(DWORD code) { return {code, false}; }
    explicit operator bool() const { return code != 0; }
    // Program Files for a standard user, a write-protected medium.
    bool refused() const {
        return opening && (code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT);
    }
};

// Closing a written file can fail too (the last data goes out then).
bool close(win::FileHandle &file) {
    return !file || CloseHandle(file.release());
}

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

WriteError append(const std::string &path, const std::string &bytes) {
    const std::wstring widePath = win::widen(path);
    win::FileHandle file(CreateFileW(widePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return WriteError::atOpening(GetLastError());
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
        return close(file) ? WriteError::none() : WriteError::later(GetLastError());
    }
    // No half report: cut the file back to what it held, or remove it if new.
    // The write's own failure is the one to report; these are the best effort.
    SetFilePointerEx(file.get(), oldSize, nullptr, FILE_BEGIN);
    SetEndOfFile(file.get());
    file.reset();
    if (created) {
        DeleteFileW(widePath.c_str());
    }
    return WriteError::later(error);
}

WriteError replace(const std::string &path, const std::string &bytes) {
    const std::wstring widePath = win::widen(path);
    const auto slash = widePath.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"." : widePath.substr(0, slash);
    wchar_t tempPath[MAX_PATH + 1] = {};
    // Making the temporary file is the open that the place may refuse.
    if (!GetTempFileNameW(folder.c_str(), L"rep", 0, tempPath)) {
        return WriteError::atOpening(GetLastError());
    }
    win::FileHandle temp(CreateFileW(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!temp) {
        const DWORD error = GetLastError();
        DeleteFileW(tempPath); // the empty file GetTempFileName made; the open's failure is told
        return WriteError::atOpening(error);
    }
    DWORD error = writeAll(temp.get(), bytes);
    if (!close(temp) && error == 0) {
        error = GetLastError();
    }
    if (error == 0 && !MoveFileExW(tempPath, widePath.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) {
        DeleteFileW(tempPath); // the write's failure is told; a leftover would only be litter
    }
    return WriteError::later(error);
}

WriteError write(const std::string &path, const std::vector<std::string> &lines, WriteMode mode) {
    const std::string bytes = reportFileBytes(lines);
    return mode == WriteMode::Append ? append(path, bytes) : replace(path, bytes);
}

// Creates <documents>\ZOLVAN when missing; 0 or the system's error code.
DWORD makeUserFolder(const std::string &folder) {
    return CreateDirectoryW(win::widen(folder).c_str(), nullptr) ||
                   GetLastError() == ERROR_ALREADY_EXISTS
               ? 0
               : GetLastError();
}

} // namespace

ReportWritten writeReport(const std::string &programFolder, const std::string &documentsFolder,
                          const std::vector<std::string> &lines, WriteMode mode) {
    const std::string programFile = programFolder + "\\" + kReportFileName;
    const WriteError error = write(programFile, lines, mode);
    if (!error) {
        return {programFile, false};
    }
    if (!error.refused() || documentsFolder.empty()) {
        throw failure(programFile, error.code);
    }
    const std::string userFolder = documentsFolder + "\\" + kUserReportFolder;
    const std::string userFile = userFolder + "\\" + kReportFileName;
    if (const DWORD folderError = makeUserFolder(userFolder)) {
        throw win::Failure(
            std::string(failure(programFile, error.code).what()) + "\n" +
            win::systemFailure("Не удалось создать папку", userFolder, folderError).what());
    }
    if (const WriteError userError = write(userFile, lines, mode)) {
        throw failure(userFile, userError.code);
    }
    return {userFile, true};
}

} // namespace zolvan::calculator
