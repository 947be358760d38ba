#include "tests/driver/process.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <utility>

namespace zolvan::driver {

Process Process::start(const std::string &program, const std::string &workDir,
                       const std::string &logPath) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    win::FileHandle log;
    if (!logPath.empty()) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        log.reset(CreateFileW(win::widen(logPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!log) {
            throw win::systemFailure("cannot create the log file", logPath, GetLastError());
        }
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = log.get();
        startup.hStdError = log.get();
    }
    std::wstring commandLine = L"\"" + win::widen(program) + L"\"";
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(win::widen(program).c_str(), commandLine.data(), nullptr, nullptr,
                        static_cast<bool>(log), 0, nullptr, win::widen(workDir).c_str(), &startup,
                        &info)) {
        throw win::systemFailure("cannot start", program, GetLastError());
    }
    const win::KernelHandle thread(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

Process Process::owning(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION,
                                FALSE, pid);
    if (!handle) {
        throw win::systemFailure("cannot open the process " + std::to_string(pid) + " of a window",
                                 GetLastError());
    }
    return Process(handle, pid);
}

Process &Process::operator=(Process &&other) noexcept {
    if (this != &other) {
        terminate();
        handle_ = std::move(other.handle_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Process::~Process() {
    terminate();
}

bool Process::running() const {
    return handle_ && WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT;
}

bool Process::waitForExit(Timeout timeout) const {
    return handle_ &&
           WaitForSingleObject(handle_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

std::optional<DWORD> Process::exitCode() const {
    DWORD code = 0;
    if (running() || !handle_ || !GetExitCodeProcess(handle_.get(), &code)) {
        return std::nullopt;
    }
    return code;
}

void Process::terminate() {
    if (running()) {
        TerminateProcess(handle_.get(), 1);
        WaitForSingleObject(handle_.get(), static_cast<DWORD>(kDefaultTimeout.count()));
    }
}

} // namespace zolvan::driver
