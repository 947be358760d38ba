// How the CLI's text and CSV write the figures of its blocks.
#pragma once

#include "calculator/core/number_text.h"

#include <cstdint>
#include <string>

namespace zolvan::cli {

// As the calculator writes a double: decimal comma, no trailing zeros.
inline std::string number(double value) {
    return calculator::numberToText(value);
}

// To 0,1 with its tenth: 1000,0.
inline std::string tenths(double value) {
    return calculator::decimalText(value, 1, 1);
}

inline std::string whole(std::int64_t value) {
    return std::to_string(value);
}

} // namespace zolvan::cli
