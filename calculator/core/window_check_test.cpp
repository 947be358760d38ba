#include "calculator/core/recording_host.h"
#include "calculator/core/window_check.h"
#include "calculator/core/windings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace zolvan::calculator {
namespace {

DesignInput inputOf(const char *current) {
    DesignInput input;
    input.maxWeldCurrent = current;
    return input;
}

// The windings of a run with every question answered OK.
std::optional<Windings> design(const DesignInput &input) {
    RecordingHost host;
    const std::optional<DesignResult> result = calculateDesign(input, host).result;
    return result ? std::optional(result->windings) : std::nullopt;
}

TEST(Windings, OfTheDefaultsAt160A) {
    const auto w = design(inputOf("160"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->primaryTurns, 83);
    EXPECT_EQ(w->secondaryTurns, 25);
    // As the calculation gives it: 25 x 160 / 83 in single precision, shown as 48,19277.
    EXPECT_EQ(w->primaryCurrent, static_cast<float>(4000.0 / 83));
    EXPECT_EQ(w->secondaryCurrent, 160);
    EXPECT_EQ(w->primaryMaterial, Material::Copper);
    EXPECT_EQ(w->secondaryMaterial, Material::Copper);
    EXPECT_EQ(w->coreType, CoreType::Rod);
    // The suggestion 84,672 as step 7 converted it, and 65 x 160.
    EXPECT_EQ(w->coreSection, 84.672f);
    EXPECT_EQ(w->overallPower, 10400);
    EXPECT_EQ(w->mainsVoltage, 220);
    // 48,19277 / 8: the window shows 6.
    EXPECT_NEAR(w->primarySection(), 6.024096, 1e-6);
    EXPECT_EQ(w->secondarySection(), 20);
}

TEST(Windings, NoneOfARunThatStoppedOrFailed) {
    DesignInput stopped = inputOf("25"); // the toroid's core section 9,45 is refused
    stopped.coreType = {1, "Тор"};
    DesignInput failed = inputOf("160");
    failed.maxInduction = "0,0"; // division by zero
    for (const DesignInput &input : {stopped, failed}) {
        RecordingHost host;
        const DesignOutcome outcome = calculateDesign(input, host);
        ASSERT_NE(outcome.status, DesignStatus::Completed);
        EXPECT_FALSE(outcome.result);
    }
}

// The window's defaults at 160 A: N1 = 83, N2 = 25, q1 = 48,19277 / 8, q2 = 20, so
// A = 83 x 6,0241 + 25 x 20 = 500 + 500 = 1000,0 mm2.
TEST(CheckWindow, WorkedExample) {
    const auto w = design(inputOf("160"));
    ASSERT_TRUE(w);
    const auto check = checkWindow(*w, RodWindow{60, 60}, *kFillLimit.byDefault);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->area, 3600);
    EXPECT_EQ(check->copperArea, 1000.0);
    EXPECT_EQ(check->fill, 27.8);     // 1000 / 3600
    EXPECT_EQ(check->fillLimit, 0.3); // 1000 <= 0,3 x 3600 = 1080
    EXPECT_TRUE(check->fits);
    EXPECT_EQ(check->minimumArea, 3334);   // 1000 / 0,3 = 3333,3
    EXPECT_EQ(check->maximumCurrent, 172); // 1080 / (25 x (1/8 + 1/8)) = 172,8
}

struct Case {
    const char *what;
    DesignInput input;
    CoreWindow window;
    double k;
    double area, copper, fill;
    bool fits;
    std::int64_t minimum, maximumCurrent;
};

DesignInput with(DesignInput input, auto change) {
    change(input);
    return input;
}

TEST(CheckWindow, MaterialsCoreTypesAndLimits) {
    const DesignInput defaults = inputOf("160");
    // 220 / 65 V, 120 A, core 40, 1,2 T, copper and aluminium, rod: N1 = 209, N2 = 62,
    // A = 120 x 62 / 8 + 62 x 120 / 5 = 930 + 1488 = 2418.
    const DesignInput mixed = with(inputOf("120"), [](DesignInput &in) {
        in.coreSection = "40";
        in.maxInduction = "1,2";
        in.secondaryMaterial = {1, "Алюминий"};
    });
    // 220 / 60 V, 100 A, core 50, aluminium twice, toroid: N1 = 141, N2 = 39,
    // A = 2 x 100 x 39 / 5 = 1560; the primary's single-precision current puts it
    // a hair above, which must not make the smallest window 5201.
    const DesignInput aluminium = with(inputOf("100"), [](DesignInput &in) {
        in.outputVoltage = "60";
        in.coreSection = "50";
        in.primaryMaterial = in.secondaryMaterial = {1, "Алюминий"};
        in.coreType = {1, "Тор"};
    });
    const Case cases[] = {
        // 30 x 30 = 900 < 1000: over full; 0,3 x 900 / 6,25 = 43,2.
        {"too small", defaults, RodWindow{30, 30}, 0.3, 900, 1000, 111.1, false, 3334, 43},
        // Exactly at the limit: 0,25 x 4000 = 1000 fits; 1000 / 0,25 = 4000.
        {"at the limit", defaults, RodWindow{40, 100}, 0.25, 4000, 1000, 25, true, 4000, 160},
        // k 0,05: 1000 / 0,05 = 20000; 0,05 x 3600 / 6,25 = 28,8.
        {"least k", defaults, RodWindow{60, 60}, 0.05, 3600, 1000, 27.8, false, 20000, 28},
        // k 0,8: 1000 / 0,8 = 1250; 0,8 x 3600 / 6,25 = 460,8.
        {"greatest k", defaults, RodWindow{60, 60}, 0.8, 3600, 1000, 27.8, true, 1250, 460},
        // 50 x 100 = 5000, fill 48,36; 2418 / 0,3 = 8060 exactly (a hair above in
        // binary); 1500 / (62 x (1/8 + 1/5)) = 74,4.
        {"copper and aluminium", mixed, RodWindow{50, 100}, 0.3, 5000, 2418, 48.4, false, 8060, 74},
        // pi x 80 x 80 / 4 = 5026,5, fill 31,03; 1560 / 0,3 = 5200; 0,3 x 5026,5 /
        // (39 x (1/5 + 1/5)) = 96,7.
        {"aluminium toroid", aluminium, ToroidWindow{80}, 0.3, 5026.5, 1560, 31.0, false, 5200, 96},
        // The same in a 90 mm hole: 6361,7, fill 24,5; 1908,5 / 15,6 = 122,3.
        {"toroid that fits", aluminium, ToroidWindow{90}, 0.3, 6361.7, 1560, 24.5, true, 5200, 122},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto w = design(c.input);
        ASSERT_TRUE(w);
        const auto check = checkWindow(*w, c.window, c.k);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->area, c.area);
        EXPECT_EQ(check->copperArea, c.copper);
        EXPECT_EQ(check->fill, c.fill);
        EXPECT_EQ(check->fits, c.fits);
        EXPECT_EQ(check->minimumArea, c.minimum);
        EXPECT_EQ(check->maximumCurrent, c.maximumCurrent);
    }
}

TEST(CheckWindow, RangesOfTheFillLimitAndTheSizes) {
    EXPECT_TRUE(kFillLimit.accepts(0.05));
    EXPECT_TRUE(kFillLimit.accepts(0.8));
    EXPECT_FALSE(kFillLimit.accepts(0.0499));
    EXPECT_FALSE(kFillLimit.accepts(0.8001));
    EXPECT_FALSE(kFillLimit.accepts(std::nan("")));
    EXPECT_TRUE(kWindowSize.accepts(0.1));
    EXPECT_TRUE(kWindowSize.accepts(1000));
    EXPECT_FALSE(kWindowSize.accepts(0));
    EXPECT_FALSE(kWindowSize.accepts(-60));
    EXPECT_FALSE(kWindowSize.accepts(1000.5));

    const auto w = design(inputOf("160"));
    ASSERT_TRUE(w);
    EXPECT_THROW(checkWindow(*w, RodWindow{60, 60}, 0.9), std::invalid_argument);
    EXPECT_THROW(checkWindow(*w, RodWindow{60, 0}, 0.3), std::invalid_argument);
    EXPECT_THROW(checkWindow(*w, ToroidWindow{-1}, 0.3), std::invalid_argument);
}

// A current of -30 A can only be pasted: sections below 0 make no windings to wind.
TEST(CheckWindow, NothingForWindingsWithoutCopper) {
    DesignInput input = inputOf("-30");
    input.coreSection = "50";
    const auto w = design(input);
    ASSERT_TRUE(w);
    EXPECT_LT(w->secondarySection(), 0);
    EXPECT_FALSE(copperArea(*w));
    EXPECT_FALSE(checkWindow(*w, RodWindow{60, 60}, 0.3));
}

} // namespace
} // namespace zolvan::calculator
