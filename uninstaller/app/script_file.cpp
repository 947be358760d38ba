#include "uninstaller/app/script_file.h"

#include "common/win/message_box.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "uninstaller/app/console_text.h"
#include "uninstaller/core/removal_script.h"

#include <ntsecapi.h>
#include <sddl.h>

namespace zolvan::uninstaller {
namespace {

// Two runs in the same second, or a name planted in advance, simply need
// another draw.
constexpr int kFolderAttempts = 100;

// Full control for SYSTEM and the administrators, passed on to the script
// file; nothing inherited from the folder above.
constexpr const wchar_t *kPrivateFolderSddl = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

// "zolvan" and twelve random letters or digits: a plain name, hard to guess.
// RtlGenRandom lives in advapi32, which the system always loads from its own
// folder.
std::optional<std::string> randomFolderName() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[12];
    if (!RtlGenRandom(bytes, sizeof bytes)) {
        return std::nullopt;
    }
    std::string name = "zolvan";
    for (const unsigned char byte : bytes) {
        name += kAlphabet[byte % (sizeof kAlphabet - 1)];
    }
    return name;
}

std::wstring parentOf(const std::wstring &file) {
    return file.substr(0, file.find_last_of(L'\\'));
}

std::string bareName(const std::wstring &path) {
    return win::narrow(path.substr(path.find_last_of(L'\\') + 1));
}

} // namespace

ScriptFile::~ScriptFile() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        discard();
    }
}

uninstaller::ScriptFolder ScriptFile::begin(const std::string &parentDir,
                                            const std::vector<std::string> &headLines) {
    if (handle_ != INVALID_HANDLE_VALUE) {
        discard();
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kPrivateFolderSddl, SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
        return {std::nullopt,
                "нет описания прав для папки сценария: " + win::systemErrorText(GetLastError())};
    }
    SECURITY_ATTRIBUTES privateFolder{sizeof privateFolder, descriptor, FALSE};
    std::string name;
    for (int attempt = 0;; ++attempt) {
        const std::optional<std::string> drawn = randomFolderName();
        if (!drawn) {
            LocalFree(descriptor);
            return {std::nullopt, "Нет случайных чисел для имени папки сценария."};
        }
        file_ = win::widen(uninstaller::scriptPath(parentDir, *drawn));
        folder_ = parentOf(file_);
        if (CreateDirectoryW(folder_.c_str(), &privateFolder)) {
            name = *drawn;
            break;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS || attempt + 1 == kFolderAttempts) {
            LocalFree(descriptor);
            return {std::nullopt,
                    "папка " + *drawn + " не создана: " + win::systemErrorText(error)};
        }
    }
    LocalFree(descriptor);
    if (auto failure = holdFolder(folder_)) {
        discard();
        return {std::nullopt, *failure};
    }
    handle_ = CreateFileW(file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
        const std::string reason = win::systemErrorText(GetLastError());
        discard();
        return {std::nullopt,
                "файл " + name + "\\" + uninstaller::kScriptFileName + " не создан: " + reason};
    }
    if (auto failure = write(headLines)) {
        discard();
        return {std::nullopt, *failure};
    }
    return {name, {}};
}

// Held open, so it cannot be renamed or swapped while the script is written,
// and checked to be a folder of its own: a link to another place is refused.
std::optional<std::string> ScriptFile::holdFolder(const std::wstring &folder) {
    folderHandle_ = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    if (folderHandle_ == INVALID_HANDLE_VALUE ||
        !GetFileInformationByHandle(folderHandle_, &information)) {
        return "папка " + bareName(folder) + " не открыта: " + win::systemErrorText(GetLastError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return "папка " + bareName(folder) + " оказалась ссылкой на другое место";
    }
    return std::nullopt;
}

std::optional<std::string> ScriptFile::finish(const std::vector<std::string> &lines) {
    std::optional<std::string> failure = write(lines);
    if (!failure) {
        const bool closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        if (!closed) {
            failure = win::systemErrorText(GetLastError());
        }
    }
    if (failure) {
        discard();
    }
    close();
    return failure;
}

// Each line in the console's code page, ended by CR LF.
std::optional<std::string> ScriptFile::write(const std::vector<std::string> &lines) {
    std::string bytes;
    for (const std::string &line : lines) {
        const std::optional<std::string> encoded = toConsoleCodePage(line);
        if (!encoded) {
            return "В кодовой странице консоли нет букв строки\r\n" + line;
        }
        bytes += *encoded + "\r\n";
    }
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data(), DWORD(bytes.size()), &written, nullptr)) {
        return win::systemErrorText(GetLastError());
    }
    if (written != bytes.size()) {
        return "Записано " + std::to_string(written) + " байт из " + std::to_string(bytes.size());
    }
    return std::nullopt;
}

void ScriptFile::close() {
    for (HANDLE *handle : {&handle_, &folderHandle_}) {
        if (*handle != INVALID_HANDLE_VALUE) {
            CloseHandle(*handle);
            *handle = INVALID_HANDLE_VALUE;
        }
    }
}

void ScriptFile::discard() {
    close();
    DeleteFileW(file_.c_str());
    RemoveDirectoryW(folder_.c_str());
}

// Hidden, and with no standard handles: nothing of this program's, such as
// an output it was given, is held open by the script.
void startScript(const uninstaller::ScriptCommand &command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    std::wstring commandLine = win::widen(command.commandLine);
    PROCESS_INFORMATION started{};
    if (CreateProcessW(win::widen(command.program).c_str(), commandLine.data(), nullptr, nullptr,
                       FALSE, CREATE_NO_WINDOW, nullptr, win::widen(command.currentFolder).c_str(),
                       &startup, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
}

} // namespace zolvan::uninstaller
