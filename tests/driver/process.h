// A program started by a test: it is ended by its handle when the test is
// done, so nothing else on the machine is touched.
#pragma once

#include "tests/driver/wait.h"

#include <windows.h>

#include "common/win/owner.h"

#include <optional>
#include <string>
#include <utility>

namespace zolvan::driver {

class Process {
public:
    // Starts `program` in `workDir`; its standard output and error go to
    // `logPath` when one is given. Throws win::Failure on failure.
    static Process start(const std::string &program, const std::string &workDir,
                         const std::string &logPath = {});

    // The process that owns `window`, one the program under test started, so
    // that the test can wait for its end (a closed window is not an ended
    // process) and end it if it stays. Throws win::Failure when it cannot be
    // opened.
    static Process owning(HWND window);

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

private:
    Process(HANDLE handle, DWORD id) : handle_(handle), id_(id) {}

    win::KernelHandle handle_;
    DWORD id_ = 0;
};

} // namespace zolvan::driver
