// A program started by a test: it is ended by its handle when the test is
// done, so nothing else on the machine is touched.
#pragma once

#include "tests/driver/wait.h"

#include <windows.h>

#include "common/win/owner.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zolvan::driver {

class Process {
public:
    // Starts `program` in `workDir`, with `arguments` after its name; its
    // standard output and error go to `logPath` when one is given. Throws
    // win::Failure on failure.
    static Process start(const std::string &program, const std::string &workDir,
                         const std::string &logPath = {}, const std::string &arguments = {});
    // The same with `arguments` after the program's name, and without
    // administrator rights: with the limited token linked to this process's
    // own, as a user's unelevated programs run.
    static Process startLimited(const std::string &program, const std::string &arguments,
                                const std::string &workDir);

    // The process `parentId` started, once it has started one; throws
    // win::Failure when none appeared within `timeout`.
    static Process childOf(DWORD parentId, Timeout timeout = kDefaultTimeout);

    // The process that owns `window`, one the program under test started, so
    // that the test can wait for its end (a closed window is not an ended
    // process) and end it if it stays. Throws win::Failure when it cannot be
    // opened.
    static Process owning(HWND window);

    // The process that started `pid`, as the system recorded it; nothing
    // when `pid` does not run.
    static std::optional<DWORD> parentOf(DWORD pid);
    // The running processes that `parentId` started.
    static std::vector<DWORD> childrenOf(DWORD parentId);

    Process() = default;
    Process(Process &&other) noexcept
        : handle_(std::move(other.handle_)), id_(std::exchange(other.id_, 0)) {}
    // Terminates the process this one held if it still runs.
    Process &operator=(Process &&other) noexcept;
    // Terminates the process if it still runs.
    ~Process();

    DWORD id() const { return id_; }
    bool running() const;
    // True when the process ended within `timeout`.
    bool waitForExit(Timeout timeout = kDefaultTimeout) const;
    std::optional<DWORD> exitCode() const;
    void terminate();
    // The full paths of the modules the process has loaded now.
    std::vector<std::string> modules() const;

private:
    Process(HANDLE handle, DWORD id) : handle_(handle), id_(id) {}
    // Opened to be waited for and ended; throws win::Failure.
    static Process opened(DWORD pid);

    win::KernelHandle handle_;
    DWORD id_ = 0;
};

} // namespace zolvan::driver
