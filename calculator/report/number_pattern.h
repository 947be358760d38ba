// The "##.##" number pattern of both reports.
#pragma once

#include <string>
#include <string_view>

namespace zolvan::calculator {

// Reads `text` as a decimal number with the comma and writes it rounded to
// two decimals, half away from zero on the written digits: no leading zeros
// (",5"), the comma always present ("12,"), no trailing zeros. A text that is
// not a number is returned unchanged.
std::string formatTwoDecimals(std::string_view text);

} // namespace zolvan::calculator
