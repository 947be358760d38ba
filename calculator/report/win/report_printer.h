// Printing the report on the default printer.
#pragma once

#include <vector>

#include "calculator/report/printed_report.h"

namespace zolvan::calculator {

// Prints `lines` as one document on the default printer in Courier New 12 pt.
// Throws win::Failure with the user's text when there is no printer or
// printing fails.
void printLines(const std::vector<PrintedLine> &lines);

} // namespace zolvan::calculator
