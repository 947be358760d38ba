/*
 * Starts the calculator and waits for its main window, matched by process id, window class and
 * title; when no such window appears, it throws.
 */
#include "tests/e2e/e2e_calculator.h"

#include "calculator/app/control_ids.h"
#include "common/win/wide.h"
#include "tests/driver/window.h"

#include <stdexcept>

namespace zolvan::e2e {

RunningCalculator startCalculator(const std::string &program, const std::string &logPath) {
    RunningCalculator calculator;
    // The working folder is everything before the last backslash, so "C:\app\calc.exe" gives
    // "C:\app".
    calculator.process =
        driver::Process::start(program, program.substr(0, program.find_last_of('\\')), logPath);
    calculator.window =
        driver::waitForTopWindow(calculator.process.id(), win::narrow(calculator::kMainWindowClass),
                                 "Расчет сварочного трансформатора");
    if (!calculator.window) {
        throw std::runtime_error("the calculator \"" + program + "\" did not open");
    }
    return calculator;
}

} // namespace zolvan::e2e
