// Any text: the conversions raise only their own errors, whatever parses
// survives a format-then-parse round trip, and the exact decimal-binary
// conversions under them agree with the standard library's.
#include "calculator/core/decimal_float.h"
#include "calculator/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace zolvan::calculator;

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The input's digits, times 10 to the power its first byte gives.
template <class T> void checkNearest(std::string_view text) {
    std::string digits;
    for (const char c : text.substr(1)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const int exponent = static_cast<signed char>(text[0]) * 3;
    const T got = std::is_same_v<T, float> ? nearestSingle(digits, exponent)
                                           : nearestDouble(digits, exponent);
    const std::string written = (digits.empty() ? "0" : digits) + "e" + std::to_string(exponent);
    T expected{};
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), expected);
    check(end == written.data() + written.size());
    if (error == std::errc::result_out_of_range) {
        check(got == 0 || std::isinf(got));
    } else {
        check(got == expected);
    }
}

// The input's first eight bytes as a double, to as many digits as the ninth says.
void checkDigits(std::string_view text) {
    double value = 0;
    std::memcpy(&value, text.data(), sizeof value);
    if (!std::isfinite(value) || value == 0) {
        return;
    }
    const int precision = 1 + static_cast<unsigned char>(text[8]) % 17;
    const DecimalDigits got = roundToDigits(value, precision);
    std::string mine = std::to_string(got.digits);
    if (mine.size() > 1) {
        mine.insert(1, ".");
    }
    mine = (got.negative ? "-" : "") + mine + (got.exponent < 0 ? "e-" : "e+") +
           (std::abs(got.exponent) < 10 ? "0" : "") + std::to_string(std::abs(got.exponent));
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, precision - 1)
                         .ptr;
    check(mine == std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (size >= 1) {
        checkNearest<float>(text);
        checkNearest<double>(text);
    }
    if (size >= 9) {
        checkDigits(text);
    }
    try {
        const std::int16_t value = textToInt16(text);
        check(textToInt16(numberToText(value)) == value);
    } catch (const CalcFailure &) {
    }
    try {
        const float value = textToSingle(text);
        const std::string shown = numberToText(value);
        // Exponent forms are not read back, so only plain texts round-trip.
        if (shown.find('E') == std::string::npos) {
            const float back = textToSingle(shown);
            check(back == value || std::fabs(back - value) <= std::fabs(value) * 1e-6f);
        }
    } catch (const CalcFailure &) {
    }
    try {
        const double value = textToDouble(text);
        const std::string shown = numberToText(value);
        if (shown.find('E') == std::string::npos) {
            const double back = textToDouble(shown);
            check(back == value || std::fabs(back - value) <= std::fabs(value) * 1e-14);
        }
    } catch (const CalcFailure &) {
    }
    return 0;
}
