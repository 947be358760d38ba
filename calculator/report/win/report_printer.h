// Printing the report on the default printer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calculator/report/printed_report.h"

namespace zolvan::calculator {

// Prints `lines` as one document on the default printer in Courier New 12 pt.
// Returns the user's error text when there is no printer or printing fails.
std::optional<std::string> printLines(const std::vector<PrintedLine> &lines);

} // namespace zolvan::calculator
