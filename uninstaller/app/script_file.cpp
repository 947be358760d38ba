/*
 * Writes a removal batch script into a fresh folder under parentDir and then starts it. The calls
 * must come in order: begin, then finish, then start. begin clears earlier state, removes stale
 * "zolvan*" script folders, creates the folder and the script file under its unstarted name, and
 * writes the head lines. finish appends the rest and closes the file; start renames the file to
 * its runnable name and launches it hidden. When any step fails, discard drops the file and folder
 * objects and the error is rethrown.
 */
#include "uninstaller/app/script_file.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "setup/win/folder_listing.h"
#include "setup/win/folder_security.h"
#include "uninstaller/app/console_text.h"
#include "uninstaller/core/removal_script.h"

#include <chrono>
#include <vector>

namespace zolvan::uninstaller {

std::string ScriptFile::begin(const std::string &parentDir,
                              const std::vector<std::string> &headLines) {
    // Drops anything left from an earlier begin.
    discard();
    removeStaleScripts(parentDir);
    folder_.emplace(parentDir);
    try {
        // The script keeps the unstarted name until start renames it.
        file_ = folder_->createFile(kUnstartedScriptFileName);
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
}

void ScriptFile::start(const ScriptCommand &command) {
    // folder_ is set only between begin and a successful start.
    const std::string folder = folder_->path() + "\\";
    try {
        // Flags 0 make the rename fail if a file of that name already exists.
        if (!MoveFileExW(win::widen(folder + kUnstartedScriptFileName).c_str(),
                         win::widen(folder + kScriptFileName).c_str(), 0)) {
            throw win::systemFailure("Не удалось переименовать сценарий",
                                     folder + kUnstartedScriptFileName, GetLastError());
        }
        startScript(command);
    } catch (...) {
        // A script that never runs is no use.
        DeleteFileW(win::widen(folder + kScriptFileName).c_str());
        discard();
        throw;
    }
    // Reached only after the script process has been created.
    folder_->keep();
    folder_.reset();
}

// Each line in the console's code page, ended by CR LF.
void ScriptFile::write(const std::vector<std::string> &lines) {
    // Every line is encoded before the single write, so a line that cannot be encoded throws
    // before any of this batch is written.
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
    // A short write counts as a failure too.
    if (written != bytes.size()) {
        throw win::Failure("Записано " + std::to_string(written) + " байт из " +
                           std::to_string(bytes.size()));
    }
}

void ScriptFile::discard() {
    file_.reset();
    folder_.reset();
}

namespace {

// The folder's age from when it was made.
std::chrono::seconds ageOf(const FILETIME &made) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // A FILETIME counts 100 ns ticks, so dividing by 10,000,000 gives seconds; 36,000,000,000
    // ticks is 3600 s.
    const auto ticks = [](const FILETIME &time) {
        return (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return std::chrono::seconds((ticks(now) - ticks(made)) / 10'000'000);
}

void removeIfStale(const std::string &path, const std::string &name,
                   const setup::Sids &administrators) {
    // Not followed if a link; without sharing its deletion, so that no other
    // run holds it and it cannot be renamed or replaced meanwhile.
    win::FileHandle folder(
        CreateFileW(win::widen(path).c_str(),
                    DELETE | FILE_LIST_DIRECTORY | READ_CONTROL | FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    // A path that is missing, cannot be opened or is not a directory is left alone.
    if (!folder || !GetFileInformationByHandle(folder.get(), &information) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return;
    }
    std::vector<std::string> entries;
    try {
        // The names are listed through the handle already held open.
        entries = setup::namesIn(folder.get(), path);
        const ScriptFolder state{
            name,
            setup::securityOf(folder.get(), path,
                              (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0),
            entries, ageOf(information.ftCreationTime)};
        if (!isStaleScriptFolder(state, administrators)) {
            return;
        }
    } catch (const win::Failure &) {
        return; // what cannot be read is not ours to judge
    }
    // Failed deletions are ignored. Deletion on close through the handle succeeds only if the
    // folder ended up empty.
    for (const std::string &entry : entries) {
        DeleteFileW(win::widen(path + "\\" + entry).c_str());
    }
    FILE_DISPOSITION_INFO dispose{TRUE};
    SetFileInformationByHandle(folder.get(), FileDispositionInfo, &dispose, sizeof dispose);
}

} // namespace

void removeStaleScripts(const std::string &parentDir) {
    // Makes sure a backslash separates parentDir from the name.
    const std::string parent = parentDir.ends_with('\\') ? parentDir : parentDir + "\\";
    WIN32_FIND_DATAW found{};
    // FindExSearchLimitToDirectories is only a hint; removeIfStale checks for a directory itself.
    const HANDLE search = FindFirstFileExW(win::widen(parent + "zolvan*").c_str(), FindExInfoBasic,
                                           &found, FindExSearchLimitToDirectories, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    // Looked up once, and only when something matched.
    const setup::Sids administrators = setup::administrators();
    // All names are gathered and the search is closed before anything is deleted.
    std::vector<std::string> names;
    do {
        names.push_back(win::narrow(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::string &name : names) {
        removeIfStale(parent + name, name, administrators);
    }
}

// Hidden, and with no standard handles: nothing of this program's, such as
// an output it was given, is held open by the script.
void startScript(const ScriptCommand &command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // STARTF_USESTDHANDLES with the handles left null gives the child no standard handles.
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    std::wstring commandLine = win::widen(command.commandLine);
    PROCESS_INFORMATION started{};
    // The program is named in full, so it is not searched for. commandLine is a mutable copy
    // because CreateProcessW may write to it.
    if (!CreateProcessW(win::widen(command.program).c_str(), commandLine.data(), nullptr, nullptr,
                        FALSE, CREATE_NO_WINDOW, nullptr, win::widen(command.currentFolder).c_str(),
                        &startup, &started)) {
        throw win::systemFailure("Не удалось запустить", command.program, GetLastError());
    }
    // Both handles are closed when they go out of scope; the script is not waited for.
    const win::KernelHandle thread(started.hThread);
    const win::KernelHandle process(started.hProcess);
}

} // namespace zolvan::uninstaller
