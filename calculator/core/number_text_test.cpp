/*
 * Tests the conversions between the calculator's comma texts and its 16-bit, single and double
 * numbers, and the checked arithmetic steps. Each call that should fail runs through errorOf,
 * which turns a thrown CalcFailure into its code, so one EXPECT_EQ checks an error just as it
 * checks a value. Table-driven cases pair a text with the integer or error it must give, or a
 * number with the text it must print.
 */
#include "calculator/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <variant>

namespace zolvan::calculator {
namespace {

// Runs the callable and returns the code of the CalcFailure it throws, or nothing when it returns
// normally; any other exception escapes and fails the test.
std::optional<CalcError> errorOf(auto &&convert) {
    try {
        convert();
    } catch (const CalcFailure &failure) {
        return failure.code();
    }
    return std::nullopt;
}

// A text and either the integer it must convert to or the error it must raise, so one table holds
// both kinds of case.
struct Int16Case {
    const char *text;
    std::variant<int, CalcError> expected;
};

TEST(TextToInt16, Cases) {
    // The table covers half to even at ,5 (2,5 gives 2, 3,5 gives 4), a tiny excess that rounds up
    // (2,5000001 gives 3), the 16-bit edges where rounding decides (32767,5 rounds to 32768 and
    // overflows, -32768,5 rounds to -32768 and passes), and each malformed shape that must raise
    // TypeMismatch.
    const Int16Case cases[] = {
        {"1,", 1},
        {",5", 0}, // half to even
        {" 12 ", 12},
        {"-3", -3},
        {"+4", 4},
        {"2,5", 2},
        {"3,5", 4},
        {"24,5", 24},
        {"47,5", 48},
        {"2,5000001", 3},
        {"-2,5", -2},
        {"-3,5", -4},
        {"0,49999", 0},
        {"00", 0},
        {"0,0", 0},
        {"-32768", -32768},
        {"32767", 32767},
        {"32767,5", CalcError::Overflow}, // rounds to 32768
        {"-32768,5", -32768},
        {"-32769", CalcError::Overflow},
        {"40000", CalcError::Overflow},
        {"000000000000012", 12},
        {"99999999999999999999", CalcError::Overflow},
        {"1,2,3", CalcError::TypeMismatch},
        {",", CalcError::TypeMismatch},
        {"", CalcError::TypeMismatch},
        {"   ", CalcError::TypeMismatch},
        {"-", CalcError::TypeMismatch},
        {"1.5", CalcError::TypeMismatch},
        {"1e3", CalcError::TypeMismatch},
        {"1 000", CalcError::TypeMismatch},
        {"- 3", CalcError::TypeMismatch},
        {"++4", CalcError::TypeMismatch},
        {"12a", CalcError::TypeMismatch},
    };
    for (const auto &c : cases) {
        // Labels each failure with its text, since the loop gives no other way to tell the cases
        // apart.
        SCOPED_TRACE(c.text);
        // get_if yields a pointer only when the case expects a value; otherwise the conversion
        // runs inside errorOf and its code is compared.
        if (const int *value = std::get_if<int>(&c.expected)) {
            EXPECT_EQ(textToInt16(c.text), *value);
        } else {
            EXPECT_EQ(errorOf([&] { textToInt16(c.text); }), std::get<CalcError>(c.expected));
        }
    }
}

TEST(TextToSingle, NearestValueAndRange) {
    EXPECT_EQ(textToSingle("1,42"), 1.42f);
    EXPECT_EQ(textToSingle(" 84,672 "), 84.672f);
    EXPECT_EQ(textToSingle(",5"), 0.5f);
    EXPECT_EQ(textToSingle("-0,1"), -0.1f);
    // The largest single, written out, and just beyond the range.
    EXPECT_EQ(textToSingle("340282346638528859811704183484516925440"),
              std::numeric_limits<float>::max());
    // The power of two just above the largest single must overflow rather than round down to the
    // maximum.
    EXPECT_EQ(errorOf([] { textToSingle("340282366920938463463374607431768211456"); }),
              CalcError::Overflow);
    // A 40-digit negative number overflows as well, so the range check holds for both signs.
    EXPECT_EQ(errorOf([] { textToSingle("-1" + std::string(39, '0')); }), CalcError::Overflow);
    // Far below the smallest subnormal: zero, not an error.
    EXPECT_EQ(textToSingle("0," + std::string(60, '0') + "1"), 0.0f);
    // Only the comma is accepted: a dot or an exponent letter raises TypeMismatch for singles too.
    EXPECT_EQ(errorOf([] { textToSingle("1.5"); }), CalcError::TypeMismatch);
    EXPECT_EQ(errorOf([] { textToSingle("1e3"); }), CalcError::TypeMismatch);
}

TEST(TextToDouble, NearestValue) {
    EXPECT_EQ(textToDouble("1,9"), 1.9);
    EXPECT_EQ(textToDouble("160,5"), 160.5);
    EXPECT_EQ(textToDouble("0,0"), 0.0);
    EXPECT_EQ(textToDouble("1,"), 1.0);
    // A 1 followed by 400 zeros lies beyond the double range.
    EXPECT_EQ(errorOf([] { textToDouble("1" + std::string(400, '0')); }), CalcError::Overflow);
    EXPECT_EQ(errorOf([] { textToDouble(","); }), CalcError::TypeMismatch);
}

TEST(NumberToText, Integers) {
    EXPECT_EQ(numberToText(std::int16_t{10400}), "10400");
    EXPECT_EQ(numberToText(std::int16_t{-32768}), "-32768");
    EXPECT_EQ(numberToText(std::int16_t{0}), "0");
}

TEST(NumberToText, Singles) {
    // Seven significant digits: 12345678 rounds to 1,234568 and, being at least 1E+7, takes
    // exponent form with two exponent digits; -0 prints as 0 with no sign.
    const std::pair<float, const char *> cases[] = {
        {48.19277f, "48,19277"},
        {6.0f, "6"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e7f, "1E+07"},
        {1.5e-5f, "1,5E-05"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1,234568E+07"},
        {0.0001f, "0,0001"},
        {0.5f, "0,5"},
        {-47.86325f, "-47,86325"},
        {std::numeric_limits<float>::max(), "3,402823E+38"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(numberToText(value), text);
    }
}

TEST(NumberToText, Doubles) {
    // Fifteen significant digits hide binary error: 0,1 + 0,2 prints 0,3 and the product just
    // below 13,23 prints 13,23; an exponent of three digits keeps all three (1E+100).
    const std::pair<double, const char *> cases[] = {
        {84.672, "84,672"},
        {25 * 0.378 * 1.4, "13,23"}, // the product lies just below 13,23
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E+15"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {-2.5e-7, "-2,5E-07"},
        {1e100, "1E+100"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(numberToText(value), text);
    }
}

TEST(NumberToText, RoundTripsThroughText) {
    // Seven digits are enough to bring each of these singles back to the same float through
    // textToSingle.
    for (float value : {48.19277f, 0.001234567f, 1234567.0f, -3.5f}) {
        EXPECT_EQ(textToSingle(numberToText(value)), value);
    }
}

TEST(DecimalText, RoundsAndKeepsTheZerosAsked) {
    // Each tuple is value, places, shown and text: 2,8 at 2 places with 2 shown keeps its zero
    // (2,80), 20 with 0 shown drops the comma entirely, and 0,00001 rounds to 0 yet still shows
    // one zero.
    const std::tuple<double, int, int, const char *> cases[] = {
        {1000.0000012, 1, 1, "1000,0"}, {27.777, 1, 1, "27,8"},  {2, 3, 1, "2,0"},
        {0.106, 3, 1, "0,106"},         {2.76, 2, 2, "2,76"},    {2.8, 2, 2, "2,80"},
        {6.0240964, 3, 0, "6,024"},     {20, 3, 0, "20"},        {-3.75, 3, 0, "-3,75"},
        {0.00001, 3, 1, "0,0"},         {111.11, 1, 1, "111,1"}, {3.4722, 3, 0, "3,472"},
    };
    for (const auto &[value, places, shown, text] : cases) {
        EXPECT_EQ(decimalText(value, places, shown), text) << value;
    }
}

TEST(CheckedArithmetic, Errors) {
    EXPECT_EQ(errorOf([] { checkedDivide(220, 0); }), CalcError::DivisionByZero);
    // Zero over zero raises Overflow, not DivisionByZero; a nonzero dividend over zero raises
    // DivisionByZero.
    EXPECT_EQ(errorOf([] { checkedDivide(0, 0); }), CalcError::Overflow);
    EXPECT_EQ(errorOf([] { checkedDivide(1e308, 1e-10); }), CalcError::Overflow);
    EXPECT_EQ(errorOf([] { checkedMultiply(1e308, 10); }), CalcError::Overflow);
    EXPECT_EQ(errorOf([] { roundToInt16(100300.0); }), CalcError::Overflow);
    EXPECT_EQ(errorOf([] { roundToInt16(std::nan("")); }), CalcError::Overflow);
    EXPECT_EQ(errorOf([] { roundToSingle(1e39); }), CalcError::Overflow);
    EXPECT_EQ(errorOf([] { checkedInt16(32768); }), CalcError::Overflow);
    EXPECT_EQ(roundToInt16(83.42), 83);
    // Half to even: -0,5 rounds to 0 and 5599,5 rounds to 5600.
    EXPECT_EQ(roundToInt16(-0.5), 0);
    EXPECT_EQ(roundToInt16(5599.5), 5600);
    EXPECT_EQ(numberToText(roundToSingle(4000.0 / 83.0)), "48,19277");
}

} // namespace
} // namespace zolvan::calculator
