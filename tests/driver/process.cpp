#include "tests/driver/process.h"

#include "common/win/message_box.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <tlhelp32.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace zolvan::driver {

namespace {

[[noreturn]] void fail(const std::string &what, const std::string &path) {
    throw std::runtime_error(what + " \"" + path + "\": " + win::systemErrorText(GetLastError()));
}

} // namespace

Process Process::start(const std::string &program, const std::string &workDir,
                       const std::string &logPath) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE log = nullptr;
    if (!logPath.empty()) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        log = CreateFileW(win::widen(logPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE) {
            fail("cannot create the log file", logPath);
        }
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = log;
        startup.hStdError = log;
    }
    std::wstring commandLine = L"\"" + win::widen(program) + L"\"";
    PROCESS_INFORMATION info{};
    const BOOL started =
        CreateProcessW(win::widen(program).c_str(), commandLine.data(), nullptr, nullptr,
                       log != nullptr, 0, nullptr, win::widen(workDir).c_str(), &startup, &info);
    const DWORD error = GetLastError();
    if (log) {
        CloseHandle(log);
    }
    if (!started) {
        SetLastError(error);
        fail("cannot start", program);
    }
    CloseHandle(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

Process Process::startLimited(const std::string &program, const std::string &arguments,
                              const std::string &workDir) {
    win::KernelHandle own;
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, own.put()) ||
        !GetTokenInformation(own.get(), TokenLinkedToken, &linked, sizeof linked, &size)) {
        fail("no limited token to start", program);
    }
    const win::KernelHandle limited(linked.LinkedToken);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + win::widen(program) + L"\" " + win::widen(arguments);
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessAsUserW(
        linked.LinkedToken, win::widen(program).c_str(), commandLine.data(), nullptr, nullptr,
        FALSE, 0, nullptr, win::widen(workDir).c_str(), &startup, &info);
    if (!started) {
        fail("cannot start without administrator rights", program);
    }
    CloseHandle(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

namespace {

// Each entry of a tool-help snapshot, through its First and Next calls.
template <class Entry, class First, class Next, class Visit>
void forEachEntry(DWORD what, DWORD pid, First first, Next next, Visit visit) {
    const win::FileHandle snapshot(CreateToolhelp32Snapshot(what, pid));
    if (!snapshot) {
        return;
    }
    Entry entry{};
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

} // namespace

std::vector<DWORD> Process::childrenOf(DWORD parentId) {
    std::vector<DWORD> children;
    for (const auto &[pid, parent] : processesAndParents()) {
        if (parent == parentId) {
            children.push_back(pid);
        }
    }
    return children;
}

Process Process::childOf(DWORD parentId, Timeout timeout) {
    const std::optional<DWORD> child = waitFor(
        [&]() -> std::optional<DWORD> {
            const std::vector<DWORD> children = childrenOf(parentId);
            return children.empty() ? std::nullopt : std::optional(children.front());
        },
        timeout);
    if (!child) {
        throw std::runtime_error("the process " + std::to_string(parentId) + " started no other");
    }
    return opened(*child);
}

std::optional<DWORD> Process::parentOf(DWORD pid) {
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
    HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION,
                                FALSE, pid);
    if (!handle) {
        throw std::runtime_error("cannot open the process " + std::to_string(pid) + ": " +
                                 win::systemErrorText(GetLastError()));
    }
    return Process(handle, pid);
}

Process::Process(Process &&other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), id_(std::exchange(other.id_, 0)) {}

Process &Process::operator=(Process &&other) noexcept {
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Process::~Process() {
    release();
}

void Process::release() {
    if (handle_) {
        terminate();
        CloseHandle(handle_);
        handle_ = nullptr;
    }
}

bool Process::running() const {
    return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

bool Process::waitForExit(Timeout timeout) const {
    return handle_ &&
           WaitForSingleObject(handle_, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

std::optional<DWORD> Process::exitCode() const {
    DWORD code = 0;
    if (running() || !handle_ || !GetExitCodeProcess(handle_, &code)) {
        return std::nullopt;
    }
    return code;
}

std::vector<std::string> Process::modules() const {
    std::vector<std::string> paths;
    forEachEntry<MODULEENTRY32W>(
        TH32CS_SNAPMODULE, id_, Module32FirstW, Module32NextW,
        [&](const MODULEENTRY32W &entry) { paths.push_back(win::narrow(entry.szExePath)); });
    return paths;
}

void Process::terminate() {
    if (running()) {
        TerminateProcess(handle_, 1);
        WaitForSingleObject(handle_, static_cast<DWORD>(kDefaultTimeout.count()));
    }
}

} // namespace zolvan::driver
