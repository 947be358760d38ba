// Exact conversions between decimal digits and binary floating point, both
// rounded half to even from the exact values, as the C library's printf and
// strtod round. Our own, small code: the standard library's <charconv> for
// floating point brings 200 KB of tables and printf into a Windows program.
#pragma once

#include <cstdint>
#include <string_view>

namespace zolvan::calculator {

// A finite value rounded to `precision` significant digits:
// ±digits × 10^(exponent - precision + 1), 10^(precision-1) ≤ digits < 10^precision.
struct DecimalDigits {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0; // of the first digit
};

// `value` finite and not zero; `precision` 1 to 17. A single converts to a
// double exactly, so this rounds singles as well.
DecimalDigits roundToDigits(double value, int precision);

// The single or double nearest to digits × 10^exponent, where `digits` holds
// only '0' to '9' (any number, leading zeros too; none means zero). Infinity
// beyond the type's range, zero below half its smallest subnormal.
float nearestSingle(std::string_view digits, int exponent);
double nearestDouble(std::string_view digits, int exponent);

} // namespace zolvan::calculator
