/*
 * Converts between numbers and the calculator's text form, which uses a decimal comma. parseParts
 * splits text into sign, integer digits and fraction digits, and the readers build on it:
 * textToInt16 rounds half to even, while the floating readers hand the digits to nearestSingle or
 * nearestDouble. formatFloating writes values back to text, and the checked helpers throw
 * CalcFailure on overflow, division by zero or bad text.
 */
#include "calculator/core/number_text.h"

#include "calculator/core/decimal_float.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace zolvan::calculator {
namespace {

// The views point into the parsed text, so that text must outlive the parts.
struct NumberParts {
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Trims spaces and tabs at both ends, then takes an optional sign, digits, and an optional comma
// with more digits. "5," and ",5" are accepted, but "," and "1.5" throw TypeMismatch.
NumberParts parseParts(std::string_view text) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && isBlank(text[i])) {
        ++i;
    }
    while (end > i && isBlank(text[end - 1])) {
        --end;
    }
    NumberParts parts;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }
    const std::size_t intStart = i;
    while (i < end && isDigit(text[i])) {
        ++i;
    }
    parts.intDigits = text.substr(intStart, i - intStart);
    if (i < end && text[i] == ',') {
        const std::size_t fracStart = ++i;
        while (i < end && isDigit(text[i])) {
            ++i;
        }
        parts.fracDigits = text.substr(fracStart, i - fracStart);
    }
    if (i != end || (parts.intDigits.empty() && parts.fracDigits.empty())) {
        throw CalcFailure(CalcError::TypeMismatch);
    }
    return parts;
}

// All zeros gives an empty view, which textToInt16 reads as 0.
std::string_view stripLeadingZeros(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

template <typename T> T textToFloating(std::string_view text) {
    const NumberParts parts = parseParts(text);
    std::string digits(parts.intDigits);
    digits += parts.fracDigits;
    // "12,5" becomes the digits "125" with exponent -1.
    const int exponent = -static_cast<int>(parts.fracDigits.size());
    const T value = std::is_same_v<T, float> ? nearestSingle(digits, exponent)
                                             : nearestDouble(digits, exponent);
    if (std::isinf(value)) {
        throw CalcFailure(CalcError::Overflow);
    }
    // The sign is applied after rounding, so "-0" gives negative zero.
    return parts.negative ? -value : value;
}

// Writes a finite value rounded to `precision` significant digits.
std::string formatFloating(double value, int precision, int exponentLimit) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    if (value == 0) {
        return "0";
    }
    const DecimalDigits rounded = roundToDigits(value, precision);
    std::string mantissa(static_cast<std::size_t>(precision), '0');
    // Fills the mantissa from its last place, so it always has exactly `precision` digits, with
    // leading zeros where digits is short.
    auto digits = rounded.digits;
    for (auto place = mantissa.rbegin(); place != mantissa.rend(); ++place, digits /= 10) {
        *place = static_cast<char>('0' + digits % 10);
    }
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }
    const int exponent = rounded.exponent;

    std::string out = rounded.negative ? "-" : "";
    // Switches to exponent form: 1e15 with a limit of 15 gives "1E+15", and 0,00001 gives "1E-05",
    // since the exponent always has at least two digits.
    if (exponent < -4 || exponent >= exponentLimit) {
        out += mantissa[0];
        if (mantissa.size() > 1) {
            out += ',';
            out += mantissa.substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        // For 0,05, the exponent is -2, which gives "0,", one zero, then "5".
        out += "0,";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += mantissa;
        return out;
    }
    const auto intLength = static_cast<std::size_t>(exponent) + 1;
    // 1200 has mantissa "12" and exponent 3, so it is padded to four digits, "1200". 84,672 has
    // exponent 1 and splits as "84" and "672".
    if (mantissa.size() <= intLength) {
        out += mantissa;
        out.append(intLength - mantissa.size(), '0');
    } else {
        out += mantissa.substr(0, intLength);
        out += ',';
        out += mantissa.substr(intLength);
    }
    return out;
}

const char *describe(CalcError code) {
    switch (code) {
    case CalcError::Overflow:
        return "overflow";
    case CalcError::DivisionByZero:
        return "division by zero";
    case CalcError::TypeMismatch:
        return "type mismatch";
    }
    // Reached only for a code outside the enum's named values.
    return "calculation error";
}

} // namespace

CalcFailure::CalcFailure(CalcError code) : std::runtime_error(describe(code)), code_(code) {}

std::int16_t textToInt16(std::string_view text) {
    const NumberParts parts = parseParts(text);
    const std::string_view intDigits = stripLeadingZeros(parts.intDigits);
    // More than five significant digits can never fit, while five digits are checked after the
    // fraction's rounding.
    if (intDigits.size() > 5) {
        throw CalcFailure(CalcError::Overflow);
    }
    std::int32_t magnitude = 0;
    for (char c : intDigits) {
        magnitude = magnitude * 10 + (c - '0');
    }
    // Exact decimal rounding, half to even.
    if (!parts.fracDigits.empty()) {
        const char first = parts.fracDigits.front();
        const bool restIsZero =
            parts.fracDigits.substr(1).find_first_not_of('0') == std::string_view::npos;
        // "2,5" gives 2, "3,5" gives 4, and "2,51" gives 3. "32767,5" rounds up to 32768, and
        // checkedInt16 throws Overflow.
        if (first > '5' || (first == '5' && (!restIsZero || magnitude % 2 == 1))) {
            ++magnitude;
        }
    }
    return checkedInt16(parts.negative ? -magnitude : magnitude);
}

float textToSingle(std::string_view text) {
    return textToFloating<float>(text);
}

double textToDouble(std::string_view text) {
    return textToFloating<double>(text);
}

std::string numberToText(std::int16_t value) {
    return std::to_string(value);
}

std::string numberToText(float value) {
    // A float is written to 7 significant digits and a double to 15, and each switches to exponent
    // form at that many integer digits.
    return formatFloating(value, 7, 7);
}

std::string numberToText(double value) {
    return formatFloating(value, 15, 15);
}

double toTenths(double value) {
    return roundTo(value, 1);
}

double roundTo(double value, int places) {
    const double scale = std::pow(10.0, places);
    // std::round takes halves away from zero, unlike the half-to-even rounding of roundToInt16.
    return std::round(value * scale) / scale;
}

// Rounds to `places`, then pads the fraction with zeros up to `shown`: 25 with 1 and 1 gives
// "25,0". With `shown` at 0 a whole value stays "20".
std::string decimalText(double value, int places, int shown) {
    const double scale = std::pow(10.0, places);
    std::string text = numberToText(std::round(value * scale) / scale);
    if (shown > 0 && std::isfinite(value)) {
        std::size_t comma = text.find(',');
        if (comma == std::string::npos) {
            comma = text.size();
            text += ',';
        }
        const std::size_t written = text.size() - comma - 1;
        if (written < static_cast<std::size_t>(shown)) {
            text.append(shown - written, '0');
        }
    }
    return text;
}

std::int16_t roundToInt16(double value) {
    // The open interval lets values like 32767,4 through to rounding and throws for NaN.
    if (!(value > -32769.0 && value < 32768.0)) {
        throw CalcFailure(CalcError::Overflow);
    }
    double whole = std::floor(value);
    const double fraction = value - whole;
    // Half to even: 2,5 gives 2, and -2,5 gives -2 because fmod(-3, 2) is -1.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return checkedInt16(static_cast<std::int32_t>(whole));
}

float roundToSingle(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Half an ulp above the largest single still rounds to infinity.
    constexpr double kOverflowAt = kMax + 0x1p103;
    if (std::isnan(value) || std::fabs(value) >= kOverflowAt) {
        throw CalcFailure(CalcError::Overflow);
    }
    // Values between float's maximum and the overflow point clamp to the maximum rather than
    // becoming infinite.
    if (std::fabs(value) > kMax) {
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

std::int16_t checkedInt16(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        throw CalcFailure(CalcError::Overflow);
    }
    return static_cast<std::int16_t>(value);
}

double checkedDivide(double dividend, double divisor) {
    if (divisor == 0.0) {
        // 0/0 and NaN/0 throw Overflow, while any other dividend over zero throws DivisionByZero.
        throw CalcFailure(dividend == 0.0 || std::isnan(dividend) ? CalcError::Overflow
                                                                  : CalcError::DivisionByZero);
    }
    const double quotient = dividend / divisor;
    // A finite quotient can still overflow, as 1e308 / 1e-10 does.
    if (!std::isfinite(quotient)) {
        throw CalcFailure(CalcError::Overflow);
    }
    return quotient;
}

double checkedMultiply(double left, double right) {
    const double product = left * right;
    // Also throws when an operand is NaN or infinite.
    if (!std::isfinite(product)) {
        throw CalcFailure(CalcError::Overflow);
    }
    return product;
}

} // namespace zolvan::calculator
