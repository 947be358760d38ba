// How the CLI's text, CSV and JSON write the figures of its blocks.
#pragma once

#include "calculator/core/number_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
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

// To `places` decimals, all of them written: 0,380.
inline std::string fixed(double value, int places) {
    return calculator::decimalText(value, places, places);
}

// The JSON number of what fixed() writes, rounded the same way.
inline double rounded(double value, int places) {
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

// The same, null for nothing.
inline nlohmann::json rounded(const std::optional<double> &value, int places) {
    return value ? nlohmann::json(rounded(*value, places)) : nlohmann::json(nullptr);
}

inline std::string whole(std::int64_t value) {
    return std::to_string(value);
}

} // namespace zolvan::cli
