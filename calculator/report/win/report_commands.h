// The calculator's two report commands: append or write "report.txt" in the
// program folder, and print the report on the default printer.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "calculator/report/report_texts.h"

namespace zolvan::win {

// Asks append (Yes) or replace (No), then reads the texts and the clock and
// writes one report to curDir\report.txt. A failure is shown in a message box;
// the file then keeps its earlier content.
void saveReport(HWND owner, const std::string &curDir,
                const std::function<ReportTexts()> &readTexts);

// Prints one page on the default printer; a missing printer or a printer
// error is shown in a message box. Nothing is shown on success.
void printReport(HWND owner, const ReportTexts &texts);

} // namespace zolvan::win
