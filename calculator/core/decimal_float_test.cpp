// Our conversions against the standard library's <charconv>, which rounds
// the same way from the exact values.
#include "calculator/core/decimal_float.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace zolvan::calculator {
namespace {

// The reference rounding. to_chars in scientific form with precision-1 digits after the point
// prints exactly `precision` significant digits. Every digit before the 'e' is folded into
// `digits`, skipping the sign and the point. Example: 48.19277f at precision 7 prints
// "4.819277e+01", which gives digits 4819277 and exponent 1.
DecimalDigits expectedDigits(double value, int precision) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, precision - 1)
                         .ptr;
    const std::string text(buffer, end); // "-4.819277e+01"
    DecimalDigits expected;
    expected.negative = text.front() == '-';
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            expected.digits = expected.digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    // from_chars for an int does not accept a leading '+', so that sign is stepped over. A '-' is
    // left in place and parsed, so "e-07" gives -7.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    expected.exponent);
    return expected;
}

void expectDigits(double value, int precision) {
    const DecimalDigits expected = expectedDigits(value, precision);
    const DecimalDigits got = roundToDigits(value, precision);
    EXPECT_EQ(got.negative, expected.negative) << value;
    EXPECT_EQ(got.digits, expected.digits) << value << " to " << precision << " digits";
    EXPECT_EQ(got.exponent, expected.exponent) << value << " to " << precision << " digits";
}

// The expected value is what from_chars reads from "digits e exponent". The ASSERT checks that the
// whole text was consumed before the two results are compared.
template <class T> void expectNearest(const std::string &digits, int exponent) {
    const std::string text = digits + "e" + std::to_string(exponent);
    T expected{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ptr, text.data() + text.size()) << text;
    // On result_out_of_range, from_chars does not give the rounded result, so the test sets the
    // limit itself. The exponent plus the digit count says which side it is: "1e400" gives 401 >
    // 0, so infinity; "1e-400" gives -399, so zero.
    if (ec == std::errc::result_out_of_range) {
        // Out of range: too large gives infinity, too small zero.
        const bool large = std::stol(text.substr(text.find('e') + 1)) + long(digits.size()) > 0;
        expected = large ? std::numeric_limits<T>::infinity() : T{0};
    }
    const T got = std::is_same_v<T, float> ? nearestSingle(digits, exponent)
                                           : nearestDouble(digits, exponent);
    EXPECT_EQ(got, expected) << text;
}

// The exact decimal expansion of a double: its digits and the exponent of the last.
std::pair<std::string, int> exactDecimal(double value) {
    // 1000 digits after the point, in a buffer of 1100 characters that leaves room for the sign,
    // point and exponent. Trailing zeros are trimmed afterwards, so only the exact digits remain.
    std::string buffer(1100, '\0');
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::scientific, 1000)
                         .ptr;
    std::string text(buffer.data(), end);
    const std::size_t e = text.find('e');
    // Drops the decimal point: the first digit, then everything between the '.' and the 'e'.
    // Callers pass only positive halfway values, so there is no sign to skip.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    // Moves the exponent from the first digit to the last kept one. Example: "1.2500e+00" trims to
    // "125", so the exponent is 0 - 3 + 1 = -2, meaning 125×10^-2.
    const int exponent = std::stoi(text.substr(e + 1)) - int(digits.size()) + 1;
    return {digits, exponent};
}

TEST(DecimalFloat, DigitsOfChosenValues) {
    const double values[] = {1.0,
                             0.5,
                             2.5,
                             0.125,
                             1234567.5,
                             9.5,
                             99.95,
                             48.19277f,
                             84.672,
                             0.1 + 0.2,
                             1.0 / 3.0,
                             123456789012345.0,
                             1234567890123456.0,
                             9999999.5,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(),
                             1e22,
                             1e23,
                             5e-324,
                             -2.5e-7};
    // Every precision from 1 to 17, the whole range roundToDigits accepts.
    for (const double value : values) {
        for (int precision = 1; precision <= 17; ++precision) {
            expectDigits(value, precision);
        }
    }
}

TEST(DecimalFloat, DigitsOfRandomDoublesAndSingles) {
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reinterpreted as a double reach every sign and exponent. NaNs, infinities
        // and zeros are skipped because roundToDigits requires finite, non-zero values.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        expectDigits(value, 15);
        // bits % 17 is 0 to 16, so the extra precision runs from 1 to 17.
        expectDigits(value, 1 + static_cast<int>(bits % 17));
        // The low 32 bits as a single, passed on as a double at 7 digits. A float widens to double
        // exactly.
        const auto single = static_cast<std::uint32_t>(bits);
        float narrow;
        std::memcpy(&narrow, &single, sizeof narrow);
        if (std::isfinite(narrow) && narrow != 0) {
            expectDigits(narrow, 7);
        }
    }
}

TEST(DecimalFloat, NearestOfChosenTexts) {
    // Half the smallest subnormal double, 2^-1075, written out.
    const std::string halfSmallest =
        "2470328229206232720882843964341106861825299013071623822127928412503377536351043759326499"
        "1818081799618989828234772285886546332835517796989819938739800539093906315035659515570226"
        "3922908583924491051844359318028499365361525003193704576782492193656236698636584807570015"
        "8576926990370631192827955855133292783433840935197801553124659726357957462276646527282722"
        "0056374006485499977096599470454020828166226237857393450736339007967761930577506740176324"
        "6736009689513405355374585166611342237666786041621596804619144672918403005300575308490487"
        "6539171138659164623952491262365388187963623937328042389101867234849766823508986338858792"
        "5628302755995657524455507255189313690836254779186948667994968324049705821028513185451396"
        "213837722826145437693412532098591327667236328125";
    // The code puts the first digit at 10^-324, so the last digit's exponent is that minus the
    // count of the remaining digits.
    const int halfSmallestExponent = -324 - int(halfSmallest.size() - 1);
    // The last case is (10^901 + 1)×10^-900 = 10 + 10^-900: 902 digits whose tail is far below
    // half a unit of either type.
    const std::pair<std::string, int> texts[] = {
        {"0", 5},
        {"000142", -2},
        {"84672", -3},
        {"1605", -1},
        {"340282346638528859811704183484516925440", 0}, // the largest single
        {"340282356779733661637539395458142568448", 0}, // halfway to the next: infinity
        {"340282356779733661637539395458142568447", 0},
        {"17976931348623157", 292},
        {"17976931348623159", 292},
        {"1", -45},
        {"7", -46},
        {"1", -400},
        {"1", 400},
        {halfSmallest, halfSmallestExponent},
        {halfSmallest + "1", halfSmallestExponent - 1},
        {"1" + std::string(900, '0') + "1", -900},
    };
    for (const auto &[digits, exponent] : texts) {
        expectNearest<float>(digits, exponent);
        expectNearest<double>(digits, exponent);
    }
    // No digits means zero, whatever the exponent.
    EXPECT_EQ(nearestSingle("", 0), 0.0f);
    EXPECT_EQ(nearestDouble("", 7), 0.0);
}

TEST(DecimalFloat, NearestOfRandomTexts) {
    std::mt19937_64 random(19700101);
    for (int i = 0; i < 20000; ++i) {
        // Between 1 and 30 random digits; leading zeros are allowed.
        std::string digits(1 + random() % 30, '0');
        for (char &digit : digits) {
            digit = static_cast<char>('0' + random() % 10);
        }
        // Doubles get exponents from -360 to 339. Singles get that divided by 8, which is -45 to
        // 42, so most of them fall inside float's range.
        const int exponent = static_cast<int>(random() % 700) - 360;
        expectNearest<double>(digits, exponent);
        expectNearest<float>(digits, exponent / 8);
    }
}

// Exactly halfway between two neighbours rounds to the even one; the least
// bit more or less decides.
TEST(DecimalFloat, NearestAtAndAroundHalfway) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        const auto bits = static_cast<std::uint32_t>(random() % 0x7F7FFFFF);
        float low;
        std::memcpy(&low, &bits, sizeof low);
        // `high` is `low`'s next neighbour toward infinity. Their sum and halving in double lose
        // nothing, since a double carries many more significand bits than a float.
        const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
        const double halfway = (double(low) + double(high)) / 2; // exact
        const auto [digits, exponent] = exactDecimal(halfway);
        SCOPED_TRACE(digits + "e" + std::to_string(exponent));
        expectNearest<float>(digits, exponent);
        // A 1 placed 22 digits below the last one, with the exponent lowered by 22, lies just
        // above halfway, so rounding goes to `high`.
        expectNearest<float>(digits + "0000000000000000000001", exponent - 22);
        std::string below = digits;
        below.back() = static_cast<char>(below.back() - 1);
        // Trailing zeros were trimmed, so the last digit can be lowered by one. Appending 9s then
        // gives a value just below halfway, which rounds to `low`.
        expectNearest<float>(below + "9999999999999999999999", exponent - 22);
    }
}

} // namespace
} // namespace zolvan::calculator
