// The calculator's two report commands: append or write "report.txt", and
// print the report on the default printer.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "calculator/report/report_texts.h"

namespace zolvan::calculator {

class ReportSaver {
public:
    explicit ReportSaver(std::string curDir) : curDir_(std::move(curDir)) {}

    // Asks append (Yes) or replace (No), then reads the texts and the clock and
    // writes one report to curDir\report.txt, or to Documents\ZOLVAN\report.txt
    // where the user may not write in curDir; the first report of a run that
    // goes there says so. A failure is thrown as win::Failure; the file then
    // keeps its earlier content.
    void save(HWND owner, const std::function<ReportTexts()> &readTexts);

private:
    std::string curDir_;
    bool toldUserFile_ = false;
};

// Prints one page on the default printer; throws win::Failure for a missing
// printer or a printer error.
void printReport(const ReportTexts &texts);

} // namespace zolvan::calculator
