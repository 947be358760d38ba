/*
 * Checks formatTwoDecimals against pairs of input text and expected output, one parameterized test
 * per pair. One suite holds valid numbers, covering blanks, signs, leading and trailing zeros and
 * half-way rounding; the other holds texts that are not numbers and must come back unchanged.
 */
#include "calculator/report/number_pattern.h"

#include <gtest/gtest.h>

namespace zolvan::calculator {
namespace {

struct PatternCase {
    const char *text;
    const char *expected;
};

// gtest finds this by argument-dependent lookup and uses it to name each case by its input text in
// failure output, instead of a byte dump.
void PrintTo(const PatternCase &c, std::ostream *os) {
    *os << '"' << c.text << '"';
}

class TwoDecimals : public testing::TestWithParam<PatternCase> {};

TEST_P(TwoDecimals, RendersAsThePattern) {
    EXPECT_EQ(formatTwoDecimals(GetParam().text), GetParam().expected) << GetParam().text;
}

// Traced example: "9,995" gives the fraction 995; its third digit is 5, so 99 rounds up with a
// carry that turns 9 into 10 and leaves no fraction digits, which gives "10,".
INSTANTIATE_TEST_SUITE_P(
    Numbers, TwoDecimals,
    testing::Values(
        PatternCase{"23,456", "23,46"}, PatternCase{"0,5", ",5"}, PatternCase{"12", "12,"},
        PatternCase{"12,0", "12,"}, PatternCase{"0", ","}, PatternCase{"007,10", "7,1"},
        PatternCase{",75", ",75"}, PatternCase{"3,", "3,"},
        // Half-way cases go away from zero on the written digits.
        PatternCase{"0,125", ",13"}, PatternCase{"2,675", "2,68"}, PatternCase{"1,005", "1,01"},
        PatternCase{"-0,125", "-,13"}, PatternCase{"2,674999", "2,67"}, PatternCase{"9,995", "10,"},
        PatternCase{"99,999", "100,"}, PatternCase{",999", "1,"}, PatternCase{"-23,456", "-23,46"},
        PatternCase{"-0,001", ","}, PatternCase{" 4,2 ", "4,2"}, PatternCase{"+4,2", "4,2"},
        PatternCase{"123456789012345678901,235", "123456789012345678901,24"}));

// Each text here fails readDecimal: it has no digits at all ("", ",", "-", blanks only), a
// character outside the grammar (".", "e", a second comma), or a blank inside the number.
INSTANTIATE_TEST_SUITE_P(NotNumbers, TwoDecimals,
                         testing::Values(PatternCase{"", ""}, PatternCase{"abc", "abc"},
                                         PatternCase{"12.5", "12.5"}, PatternCase{",", ","},
                                         PatternCase{"1,2,3", "1,2,3"}, PatternCase{"-", "-"},
                                         PatternCase{"  ", "  "}, PatternCase{"1e5", "1e5"},
                                         PatternCase{"1 2", "1 2"}));

} // namespace
} // namespace zolvan::calculator
