// The lines of the printed report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/report/report_texts.h"

namespace zolvan::calculator {

// Where a line's value starts: at the value column (41 character cells from
// the left edge) or right after its label.
enum class ValuePlace { Column42, AfterLabel };

// Character cells of the fixed-pitch font from the left edge to column 42.
inline constexpr int kPrintedValueCells = 41;

struct PrintedLine {
    std::string label;
    std::optional<std::string> value;
    bool bold = false;
    ValuePlace place = ValuePlace::Column42;
};

// The 24 printed lines (UTF-8).
std::vector<PrintedLine> composePrintedReport(const ReportTexts &texts, std::string_view dateText,
                                              std::string_view timeText);

} // namespace zolvan::calculator
