/*
 * Starts, finds and holds processes for tests. start and startLimited create a process and wrap
 * its handle and id in a Process, while childOf, owning and opened attach to a process already
 * running by opening it with rights to wait for it, end it and query it. Parent and child lookups
 * take a tool-help snapshot of all processes and match the parent id the system recorded, and
 * childrenOf uses start times to drop processes older than the parent. Each Process owns one
 * handle: a move hands it over and zeroes the source's id, while assignment and destruction end a
 * process that still runs and wait for that end up to the default timeout.
 */
#include "tests/driver/process.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <tlhelp32.h>

#include <utility>
#include <vector>

namespace zolvan::driver {

Process Process::start(const std::string &program, const std::string &workDir,
                       const std::string &logPath, const std::string &arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    win::FileHandle log;
    if (!logPath.empty()) {
        // The handle must be inheritable, because the child receives it as its standard output and
        // error; the CreateProcessW call below asks for inheritance only when a log was opened.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        log.reset(CreateFileW(win::widen(logPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!log) {
            throw win::systemFailure("cannot create the log file", logPath, GetLastError());
        }
        // With STARTF_USESTDHANDLES all three standard handles come from `startup`, so the null
        // input leaves the child without standard input.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = log.get();
        startup.hStdError = log.get();
    }
    // The program is quoted so that a path with spaces stays one argument: "C:\Program
    // Files\x.exe" with arguments "-a" gives "\"C:\Program Files\x.exe\" -a".
    std::wstring commandLine = L"\"" + win::widen(program) + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + win::widen(arguments);
    }
    PROCESS_INFORMATION info{};
    // Handles are inherited only when there is a log, so without one the child gets none of the
    // driver's handles.
    if (!CreateProcessW(win::widen(program).c_str(), commandLine.data(), nullptr, nullptr,
                        static_cast<bool>(log), 0, nullptr, win::widen(workDir).c_str(), &startup,
                        &info)) {
        throw win::systemFailure("cannot start", program, GetLastError());
    }
    // Only the process handle is kept; wrapping the thread handle lets it be released when this
    // returns.
    const win::KernelHandle thread(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

Process Process::startLimited(const std::string &program, const std::string &arguments,
                              const std::string &workDir) {
    win::KernelHandle own;
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    // For an elevated process the linked token is its limited counterpart; either call failing
    // reports the same error with the program's name.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, own.put()) ||
        !GetTokenInformation(own.get(), TokenLinkedToken, &linked, sizeof linked, &size)) {
        throw win::systemFailure("no limited token to start", program, GetLastError());
    }
    const win::KernelHandle limited(linked.LinkedToken);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Unlike start, the space after the quoted name is added even when `arguments` is empty.
    std::wstring commandLine = L"\"" + win::widen(program) + L"\" " + win::widen(arguments);
    PROCESS_INFORMATION info{};
    // No handles are inherited and no standard handles are set, so this child has no log.
    const BOOL started = CreateProcessAsUserW(
        linked.LinkedToken, win::widen(program).c_str(), commandLine.data(), nullptr, nullptr,
        FALSE, 0, nullptr, win::widen(workDir).c_str(), &startup, &info);
    if (!started) {
        throw win::systemFailure("cannot start without administrator rights", program,
                                 GetLastError());
    }
    const win::KernelHandle thread(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

namespace {

// Each entry of a tool-help snapshot, through its First and Next calls.
template <class Entry, class First, class Next, class Visit>
void forEachEntry(DWORD what, DWORD pid, First first, Next next, Visit visit) {
    // When no snapshot can be taken, `visit` is never called, and callers get an empty list
    // instead of an error.
    const win::FileHandle snapshot(CreateToolhelp32Snapshot(what, pid));
    if (!snapshot) {
        return;
    }
    Entry entry{};
    // dwSize must be set before the First call, which relies on it.
    entry.dwSize = sizeof entry;
    for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry)) {
        visit(entry);
    }
}

// Every running process with the one that started it.
std::vector<std::pair<DWORD, DWORD>> processesAndParents() {
    std::vector<std::pair<DWORD, DWORD>> found;
    forEachEntry<PROCESSENTRY32W>(
        TH32CS_SNAPPROCESS, 0, Process32FirstW, Process32NextW, [&](const PROCESSENTRY32W &entry) {
            found.emplace_back(entry.th32ProcessID, entry.th32ParentProcessID);
        });
    return found;
}

// When `pid` was started; nothing when it cannot be asked (it has ended).
std::optional<ULONGLONG> startTime(DWORD pid) {
    const win::KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) {
        return std::nullopt;
    }
    // The two halves of the FILETIME make one 64-bit count of 100-nanosecond intervals, so that
    // start times compare with < and >=.
    return ULARGE_INTEGER{{created.dwLowDateTime, created.dwHighDateTime}}.QuadPart;
}

// Opened to be waited for and ended; null when it cannot be (it has ended).
HANDLE openToHold(DWORD pid) {
    // SYNCHRONIZE serves running and waitForExit, PROCESS_TERMINATE serves terminate, and the
    // query right serves GetExitCodeProcess.
    return OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                       pid);
}

} // namespace

std::vector<DWORD> Process::childrenOf(DWORD parentId) {
    // A recorded parent id may be that of an ended process whose id
    // `parentId` took over since (Wine hands freed ids out again at once):
    // a process older than `parentId` is not its child.
    const std::optional<ULONGLONG> parentStart = startTime(parentId);
    std::vector<DWORD> children;
    for (const auto &[pid, parent] : processesAndParents()) {
        if (parent != parentId) {
            continue;
        }
        const std::optional<ULONGLONG> start = startTime(pid);
        // An unknown start time keeps the process: with the parent started at 100, a listed child
        // started at 90 is dropped, one started at 120 is kept, and one that can no longer be
        // opened is kept.
        if (!parentStart || !start || *start >= *parentStart) {
            children.push_back(pid);
        }
    }
    return children;
}

Process Process::childOf(DWORD parentId, Timeout timeout) {
    // A child listed may have ended before it is opened, as Wine lists an
    // ended process a moment longer: wait on for one that can be held.
    DWORD id = 0;
    HANDLE handle = nullptr;
    // Each poll takes a fresh snapshot and holds the first child that opens; on a timeout `handle`
    // stays null.
    waitUntil(
        [&] {
            for (const DWORD pid : childrenOf(parentId)) {
                if ((handle = openToHold(pid))) {
                    id = pid;
                    return true;
                }
            }
            return false;
        },
        timeout);
    if (!handle) {
        throw win::Failure("the process " + std::to_string(parentId) + " started no other");
    }
    return Process(handle, id);
}

std::optional<DWORD> Process::parentOf(DWORD pid) {
    // The first entry with that id wins; when `pid` is absent from the snapshot, the result is
    // nullopt.
    for (const auto &[id, parent] : processesAndParents()) {
        if (id == pid) {
            return parent;
        }
    }
    return std::nullopt;
}

Process Process::owning(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return opened(pid);
}

Process Process::opened(DWORD pid) {
    HANDLE handle = openToHold(pid);
    if (!handle) {
        throw win::systemFailure("cannot open the process " + std::to_string(pid), GetLastError());
    }
    return Process(handle, pid);
}

Process &Process::operator=(Process &&other) noexcept {
    // Without this guard a self-move would terminate the process and then keep its now-dead
    // handle.
    if (this != &other) {
        // The process held until now is ended before its handle is replaced, so it is not left
        // running unowned.
        terminate();
        handle_ = std::move(other.handle_);
        // The source's id is zeroed so a moved-from Process reports 0.
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Process::~Process() {
    terminate();
}

bool Process::running() const {
    // A zero-time wait returns WAIT_TIMEOUT only while the process has not ended; an empty handle
    // counts as not running.
    return handle_ && WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT;
}

bool Process::waitForExit(Timeout timeout) const {
    return handle_ &&
           WaitForSingleObject(handle_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

std::optional<DWORD> Process::exitCode() const {
    DWORD code = 0;
    // running is checked first, because GetExitCodeProcess reports STILL_ACTIVE (259) for a live
    // process, which would read as an exit code.
    if (running() || !handle_ || !GetExitCodeProcess(handle_.get(), &code)) {
        return std::nullopt;
    }
    return code;
}

std::vector<std::string> Process::modules() const {
    std::vector<std::string> paths;
    // The snapshot covers the modules of process id_; it yields nothing when none can be taken.
    forEachEntry<MODULEENTRY32W>(
        TH32CS_SNAPMODULE, id_, Module32FirstW, Module32NextW,
        [&](const MODULEENTRY32W &entry) { paths.push_back(win::narrow(entry.szExePath)); });
    return paths;
}

void Process::terminate() {
    if (running()) {
        // Exit code 1; the wait is bounded by the default timeout so a destructor never waits
        // forever.
        TerminateProcess(handle_.get(), 1);
        WaitForSingleObject(handle_.get(), static_cast<DWORD>(kDefaultTimeout.count()));
    }
}

} // namespace zolvan::driver
