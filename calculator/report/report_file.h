// The lines of one report in "report.txt".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculator/report/report_texts.h"

namespace zolvan::calculator {

// Values start in this column (counted in characters, the first being 1).
inline constexpr std::size_t kReportValueColumn = 42;

// The 25 lines of one report (UTF-8, without line ends).
std::vector<std::string> composeReportFile(const ReportTexts &texts, std::string_view dateText,
                                           std::string_view timeText);

// The file's bytes for `lines`: Windows-1251, "?" for a character the code
// page cannot hold, CR LF after every line.
std::string reportFileBytes(const std::vector<std::string> &lines);

} // namespace zolvan::calculator
