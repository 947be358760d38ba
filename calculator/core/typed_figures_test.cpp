/*
 * Table tests of the typed figures' rows. They check which values each row accepts at and beside
 * its bounds, the text each box starts with, and the words a row gives for messages.
 */
#include "calculator/core/typed_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zolvan::calculator {
namespace {

// Each kind of range at and beside its ends: from its least, above it, to
// no end, and whole turns.
TEST(TypedFigure, AcceptsItsRangeAndDecimals) {
    // Each case holds its row by reference, so it checks the row constant itself rather than a
    // copy of it.
    const struct {
        const TypedFigure &figure;
        double value;
        bool accepted;
    } cases[] = {
        {kSaturation, 1, true},
        {kSaturation, 0.999, false},
        {kSaturation, 2, true},
        {kSaturation, 2.001, false},
        {kSaturation, std::nan(""), false},
        {kWindowSize, 0, false},
        {kWindowSize, 0.001, true},
        {kWindowSize, 1000, true},
        {kWindowSize, 1000.5, false},
        {kMaxStrand, 0.01, true},
        {kMaxStrand, 0.0099, false},
        {kMaxStrand, 1e300, true},
        {kChokeStep, 0, false},
        {kChokeStep, 1e9, true},
        {kChokeCurrent, 32767, true},
        {kChokeCurrent, 32767.1, false},
        {kTapTurns, 1, true},
        {kTapTurns, 0, false},
        {kTapTurns, 76.5, false},
        {kTapTurns, 32767, true},
        {kTapTurns, 32768, false},
    };
    for (const auto &c : cases) {
        // The row's name and the value go into the failure message, so a failing case inside the
        // loop can be told apart from the others.
        EXPECT_EQ(c.figure.accepts(c.value), c.accepted) << c.figure.name << " " << c.value;
    }
}

TEST(TypedFigure, DefaultsAsTheBoxesShowThem) {
    // Defaults come back as text with a decimal comma. A row with no default gives empty text, as
    // the strip thickness and the tap turns do.
    EXPECT_EQ(kFillLimit.defaultText(), "0,3");
    EXPECT_EQ(kMaxStrand.defaultText(), "2,5");
    EXPECT_EQ(kDuty.defaultText(), "25");
    EXPECT_EQ(kSaturation.defaultText(), "1,7");
    EXPECT_EQ(kStripThickness.defaultText(), "");
    EXPECT_EQ(kTapTurns.defaultText(), "");
}

TEST(TypedFigure, WordsFromTheRow) {
    // The whole sentence is put together from the row: the figure's name, then its range and unit.
    EXPECT_EQ(wrongWords(kSaturation), "Индукция насыщения — число от 1 до 2 Тл");
    EXPECT_EQ(wrongWords(kFillLimit), "Коэффициент заполнения — число от 0,05 до 0,8");
    EXPECT_EQ(ruleWords(kTapTurns), "целое число витков от 1 до 32767");
    EXPECT_EQ(ruleWords(kWindowSize), "число больше 0 и не больше 1000 мм");
    EXPECT_EQ(rangeWords(kChokeStep), "больше 0");
}

} // namespace
} // namespace zolvan::calculator
