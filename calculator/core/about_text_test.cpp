/*
 * Checks that the About description has no line feeds, splits into exactly three lines at CRs, and
 * keeps its opening, the parenthesised site credit and its spacing.
 */
#include "calculator/core/about_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolvan::calculator {
namespace {

// Splits at every CR and keeps empty pieces: "a\rb\r" gives "a", "b" and an empty last line, and a
// text without a CR gives one line.
std::vector<std::string> splitAtCr(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1) {
        lines.push_back(text.substr(start, cr - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST(AboutDescription, ThreeLinesBrokenBySingleCarriageReturns) {
    const std::string text = aboutDescription();
    EXPECT_EQ(text.find('\n'), std::string::npos);

    const std::vector<std::string> lines = splitAtCr(text);
    // ASSERT rather than EXPECT, so lines[1] and lines[2] are only indexed when all three lines
    // exist.
    ASSERT_EQ(lines.size(), 3u);
    const std::string opening =
        "Программа для расчета сварочных трансформаторов. В расчете используется ";
    EXPECT_EQ(lines[0].substr(0, opening.size()), opening);
    // The method's credit names where it is published, in parentheses, then a space.
    EXPECT_NE(lines[0].find(std::string("(") + kAboutSite), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), ") ");
    EXPECT_EQ(lines[1].back(), ' ');
    EXPECT_EQ(lines[2], " и снабжена подробной справкой ");
}

} // namespace
} // namespace zolvan::calculator
