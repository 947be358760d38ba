// Conversions between the calculator's texts (decimal comma, no grouping)
// and its 16-bit, single and double numbers. Nothing here uses the C locale
// or the C runtime's printf, so every build gives the same digits.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zolvan::calculator {

// The calculation's error codes; the numbers are what the user is shown.
enum class CalcError : int {
    Overflow = 6,
    DivisionByZero = 11,
    TypeMismatch = 13,
};

// Raised by a conversion or an arithmetic step; ends a calculation.
class CalcFailure : public std::runtime_error {
public:
    explicit CalcFailure(CalcError code);
    CalcError code() const { return code_; }

private:
    CalcError code_;
};

// Blanks, an optional sign, digits with at most one comma, blanks.
// Anything else raises TypeMismatch.
std::int16_t textToInt16(std::string_view text); // half to even; Overflow outside 16 bits
float textToSingle(std::string_view text);       // nearest single; Overflow beyond its range
double textToDouble(std::string_view text);      // nearest double; Overflow beyond its range

// Integers: plain digits. Single: 7 significant digits, double: 15; trailing
// zeros dropped; exponent notation below 1E-4 and from 1E+7 (single) or
// 1E+15 (double) on.
std::string numberToText(std::int16_t value);
std::string numberToText(float value);
std::string numberToText(double value);
// Rounded to `places` decimals, at least `shown` of them written with their
// trailing zeros: (1000, 1, 1) is 1000,0; (2, 3, 1) is 2,0; (0,106, 3, 1) is 0,106.
std::string decimalText(double value, int places, int shown);

// A figure as the windows and the CLI show it to 0,1: half away from zero.
double toTenths(double value);
// The same to `places` decimals.
double roundTo(double value, int places);

// Checked steps of the calculation's arithmetic.
std::int16_t roundToInt16(double value); // half to even; Overflow outside 16 bits or NaN
float roundToSingle(double value);       // Overflow beyond the single range or NaN
std::int16_t checkedInt16(std::int32_t value);
double checkedDivide(double dividend, double divisor); // DivisionByZero, Overflow
double checkedMultiply(double left, double right);     // Overflow

} // namespace zolvan::calculator
