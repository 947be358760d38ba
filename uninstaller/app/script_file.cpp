#include "uninstaller/app/script_file.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "uninstaller/app/console_text.h"
#include "uninstaller/core/removal_script.h"

namespace zolvan::uninstaller {

std::string ScriptFile::begin(const std::string &parentDir,
                              const std::vector<std::string> &headLines) {
    discard();
    folder_.emplace(parentDir);
    try {
        file_ = folder_->createFile(kScriptFileName);
        write(headLines);
    } catch (...) {
        discard();
        throw;
    }
    return folder_->name();
}

void ScriptFile::finish(const std::vector<std::string> &lines) {
    try {
        write(lines);
        // A failed close may mean lines that never reached the disk.
        if (!CloseHandle(file_.release())) {
            throw win::Failure(win::systemErrorText(GetLastError()) + ".");
        }
    } catch (...) {
        discard();
        throw;
    }
    folder_->keep();
    folder_.reset();
}

// Each line in the console's code page, ended by CR LF.
void ScriptFile::write(const std::vector<std::string> &lines) {
    std::string bytes;
    for (const std::string &line : lines) {
        const std::optional<std::string> encoded = toConsoleCodePage(line);
        if (!encoded) {
            throw win::Failure("В кодовой странице консоли нет букв строки\r\n" + line);
        }
        bytes += *encoded + "\r\n";
    }
    DWORD written = 0;
    if (!WriteFile(file_.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr)) {
        throw win::Failure(win::systemErrorText(GetLastError()) + ".");
    }
    if (written != bytes.size()) {
        throw win::Failure("Записано " + std::to_string(written) + " байт из " +
                           std::to_string(bytes.size()));
    }
}

void ScriptFile::discard() {
    file_.reset();
    folder_.reset();
}

// Hidden, and with no standard handles: nothing of this program's, such as
// an output it was given, is held open by the script.
void startScript(const ScriptCommand &command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    std::wstring commandLine = win::widen(command.commandLine);
    PROCESS_INFORMATION started{};
    if (CreateProcessW(win::widen(command.program).c_str(), commandLine.data(), nullptr, nullptr,
                       FALSE, CREATE_NO_WINDOW, nullptr, win::widen(command.currentFolder).c_str(),
                       &startup, &started)) {
        const win::KernelHandle thread(started.hThread);
        const win::KernelHandle process(started.hProcess);
    }
}

} // namespace zolvan::uninstaller
