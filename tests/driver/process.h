// A program started by a test: it is ended by its handle when the test is
// done, so nothing else on the machine is touched.
#pragma once

#include "tests/driver/wait.h"

#include <windows.h>

#include <optional>
#include <string>

namespace zolvan::driver {

class Process {
public:
    // Starts `program` in `workDir`; its standard output and error go to
    // `logPath` when one is given. Throws std::runtime_error on failure.
    static Process start(const std::string &program, const std::string &workDir,
                         const std::string &logPath = {});

    // The process that owns `window`, one the program under test started, so
    // that the test can wait for its end (a closed window is not an ended
    // process) and end it if it stays. Throws std::runtime_error when it
    // cannot be opened.
    static Process owning(HWND window);

    Process() = default;
    Process(Process &&other) noexcept;
    Process &operator=(Process &&other) noexcept;
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;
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
    void release();

    HANDLE handle_ = nullptr;
    DWORD id_ = 0;
};

} // namespace zolvan::driver
