#include "uninstaller/app/script_file.h"

#include "common/win/message_box.h"
#include "common/win/wide.h"
#include "uninstaller/app/console_text.h"
#include "uninstaller/core/removal_script.h"

#include <bcrypt.h>
#include <shellapi.h>

namespace zolvan::uninstaller {
namespace {

// Two runs in the same second, or a name planted in advance, simply need
// another draw.
constexpr int kFolderAttempts = 100;

// "zolvan" and twelve random letters or digits: a plain name, hard to guess.
std::optional<std::string> randomFolderName() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[12];
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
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

} // namespace

ScriptFile::~ScriptFile() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        discard();
    }
}

ScriptFolder ScriptFile::begin(const std::string &parentDir, const std::string &firstLine) {
    if (handle_ != INVALID_HANDLE_VALUE) {
        discard();
    }
    std::string name;
    for (int attempt = 0;; ++attempt) {
        const std::optional<std::string> drawn = randomFolderName();
        if (!drawn) {
            return {std::nullopt, "Нет случайных чисел для имени папки сценария."};
        }
        file_ = win::widen(scriptPath(parentDir, *drawn));
        folder_ = parentOf(file_);
        if (CreateDirectoryW(folder_.c_str(), nullptr)) {
            name = *drawn;
            break;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS || attempt + 1 == kFolderAttempts) {
            return {std::nullopt,
                    "папка " + *drawn + " не создана: " + win::systemErrorText(error)};
        }
    }
    handle_ = CreateFileW(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        RemoveDirectoryW(folder_.c_str());
        return {std::nullopt, "файл " + name + "\\" + kScriptFileName +
                                  " не создан: " + win::systemErrorText(error)};
    }
    if (auto failure = write({firstLine})) {
        discard();
        return {std::nullopt, *failure};
    }
    return {name, {}};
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
    return failure;
}

// Started from the temporary folder: a script that inherited this program's
// current folder, often the install folder, would keep that folder from going.
void ScriptFile::start() const {
    std::wstring tempDir = parentOf(folder_);
    if (tempDir.size() == 2 && tempDir[1] == L':') {
        tempDir += L'\\'; // "C:" alone is drive C's current folder
    }
    ShellExecuteW(nullptr, L"open", file_.c_str(), L"", tempDir.c_str(), SW_HIDE);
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

void ScriptFile::discard() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    DeleteFileW(file_.c_str());
    RemoveDirectoryW(folder_.c_str());
}

} // namespace zolvan::uninstaller
