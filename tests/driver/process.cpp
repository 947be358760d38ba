#include "tests/driver/process.h"

#include "common/win/message_box.h"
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
    HANDLE own = nullptr;
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own) ||
        !GetTokenInformation(own, TokenLinkedToken, &linked, sizeof linked, &size)) {
        if (own) {
            CloseHandle(own);
        }
        fail("no limited token to start", program);
    }
    CloseHandle(own);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + win::widen(program) + L"\" " + win::widen(arguments);
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessAsUserW(
        linked.LinkedToken, win::widen(program).c_str(), commandLine.data(), nullptr, nullptr,
        FALSE, 0, nullptr, win::widen(workDir).c_str(), &startup, &info);
    const DWORD error = GetLastError();
    CloseHandle(linked.LinkedToken);
    if (!started) {
        SetLastError(error);
        fail("cannot start without administrator rights", program);
    }
    CloseHandle(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

namespace {

// Every running process with the one that started it.
std::vector<std::pair<DWORD, DWORD>> processesAndParents() {
    std::vector<std::pair<DWORD, DWORD>> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return found;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        found.emplace_back(entry.th32ProcessID, entry.th32ParentProcessID);
    }
    CloseHandle(snapshot);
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
    HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION,
                                FALSE, *child);
    if (!handle) {
        throw std::runtime_error("cannot open the process " + std::to_string(*child) + ": " +
                                 win::systemErrorText(GetLastError()));
    }
    return Process(handle, *child);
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
    HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION,
                                FALSE, pid);
    if (!handle) {
        throw std::runtime_error("cannot open the process " + std::to_string(pid) +
                                 " of a window: " + win::systemErrorText(GetLastError()));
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
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, id_);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return paths;
    }
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot, &entry); more;
         more = Module32NextW(snapshot, &entry)) {
        paths.push_back(win::narrow(entry.szExePath));
    }
    CloseHandle(snapshot);
    return paths;
}

void Process::terminate() {
    if (running()) {
        TerminateProcess(handle_, 1);
        WaitForSingleObject(handle_, static_cast<DWORD>(kDefaultTimeout.count()));
    }
}

} // namespace zolvan::driver
