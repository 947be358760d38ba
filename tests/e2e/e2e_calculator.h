// The calculator started by an end-to-end test, as a double click starts it.
#pragma once

#include "tests/driver/process.h"

#include <windows.h>

#include <string>

namespace zolvan::e2e {

struct RunningCalculator {
    driver::Process process;
    HWND window = nullptr; // its main window
};

// `program` started in its own folder, its output in `logPath`, once its
// main window shows; throws std::runtime_error naming it when none shows.
RunningCalculator startCalculator(const std::string &program, const std::string &logPath);

} // namespace zolvan::e2e
