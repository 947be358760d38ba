/*
 * Checks that ProgressBar paints its current position and then advances by the style's step,
 * restarting at 20 on each run and saturating at the int16 maximum. Also checks barRight and
 * barRect: the right edge is a fraction of the outer width, and the painted rectangle is clipped
 * to the area inside the border.
 */
#include "setup/progress_bar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace zolvan::setup {
namespace {

using ::testing::ElementsAre;

// startRun resets the position to 20, and step returns the value before adding, so every run's
// first painted value is 20.
std::vector<int> paintedPositions(ProgressBar &bar, const ProgressStyle &style, int steps) {
    bar.startRun();
    std::vector<int> painted;
    for (int i = 0; i < steps; ++i) {
        painted.push_back(bar.step(style));
    }
    return painted;
}

TEST(ProgressBarRun, InstallerPaintsSevenPositions) {
    ProgressBar bar;
    EXPECT_EQ(bar.progressPos(), 0);
    EXPECT_THAT(paintedPositions(bar, kInstallerProgress, 7),
                ElementsAre(20, 45, 70, 95, 120, 145, 170));
    // 20 + 7 × 25 = 195. The position after the last paint is never drawn.
    EXPECT_EQ(bar.progressPos(), 195); // the last step still adds its amount
}

TEST(ProgressBarRun, UninstallerPaintsFourteenPositions) {
    ProgressBar bar;
    EXPECT_THAT(paintedPositions(bar, kUninstallerProgress, 14),
                ElementsAre(20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170, 185, 200, 215));
    EXPECT_EQ(bar.progressPos(), 230);
}

TEST(ProgressBarRun, SecondRunStartsAtTwentyAgain) {
    ProgressBar bar;
    paintedPositions(bar, kInstallerProgress, 7);
    EXPECT_THAT(paintedPositions(bar, kInstallerProgress, 3), ElementsAre(20, 45, 70));
}

// Starting at 45, 2000 steps of 25 would pass 32767. step's std::min clamps it, so the painted
// values never decrease and the run ends at the maximum.
TEST(ProgressBarRun, PositionNeverWrapsBelowAFullBar) {
    ProgressBar bar;
    bar.startRun();
    int previous = bar.step(kInstallerProgress);
    for (int i = 0; i < 2000; ++i) {
        const int painted = bar.step(kInstallerProgress);
        ASSERT_GE(painted, previous) << "step " << i;
        previous = painted;
    }
    EXPECT_EQ(bar.progressPos(), 32767);
}

// right = outerWidth / 100 × pos, for example 3495 / 100 × 95 = 3320.25. Positions above 100 give
// edges past the outer width, because barRight does not clamp. EXPECT_FLOAT_EQ absorbs rounding in
// cases like 46.6.
TEST(ProgressBarGeometry, RightEdgeIsAFractionOfTheOuterWidth) {
    struct Case {
        int outerWidth;
        int pos;
        float expected;
    };
    const Case cases[] = {
        {3495, 0, 0.0f},      {3495, 20, 699.0f},    {3495, 95, 3320.25f},
        {3495, 170, 5941.5f}, {4335, 215, 9320.25f}, {233, 20, 46.6f},
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(barRight(c.outerWidth, static_cast<std::int16_t>(c.pos)), c.expected)
            << c.outerWidth << " at " << c.pos;
    }
}

// The drawing area is the outer size minus twice the border: 233 − 4 = 229 wide, 9 − 4 = 5 high.
// At 95 the edge is 221.35, rounded to 221. At 100 it is 233, clamped to 229. {4,4,2} leaves no
// area, so both sizes are 0.
TEST(ProgressBarGeometry, PaintedRectangleIsClippedToTheDrawingArea) {
    struct Case {
        ProgressBox box;
        int pos;
        int width;
        int height;
    };
    // 3495 x 135 twips at 96 dpi is 233 x 9 pixels.
    const Case cases[] = {
        {{233, 9, 2}, 0, 0, 5},     {{233, 9, 2}, 20, 47, 5},   {{233, 9, 2}, 70, 163, 5},
        {{233, 9, 2}, 95, 221, 5}, // short of the right edge, 229
        {{233, 9, 2}, 100, 229, 5}, {{233, 9, 2}, 170, 229, 5}, {{233, 9, 1}, 95, 221, 7},
        {{233, 9, 1}, 120, 231, 7}, {{100, 10, 0}, 95, 95, 10}, {{100, 10, 0}, 100, 100, 10},
        {{4, 4, 2}, 50, 0, 0}, // no drawing area left
    };
    for (const Case &c : cases) {
        const PixelRect r = barRect(c.box, static_cast<std::int16_t>(c.pos));
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.width, c.width) << c.box.outerWidth << "/" << c.box.border << " at " << c.pos;
        EXPECT_EQ(r.height, c.height) << c.box.outerWidth << "/" << c.box.border << " at " << c.pos;
    }
}

} // namespace
} // namespace zolvan::setup
