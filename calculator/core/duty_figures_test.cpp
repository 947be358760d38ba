#include "calculator/core/core_limit.h"
#include "calculator/core/duty_figures.h"
#include "calculator/core/number_text.h"
#include "calculator/core/test_designs.h"
#include "calculator/core/window_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zolvan::calculator {
namespace {

// At the default rating every section is today's I/8 (copper) or I/5
// (aluminium) to the last bit, so no figure of the wire or the window moves.
TEST(DutyRating, DefaultsGiveTodaysSectionsExactly) {
    for (const std::int16_t coreType : {0, 1}) {
        for (const std::int16_t material : {0, 1}) {
            // Every current a design completes with, for both core types.
            for (int current = 27; current <= 504; ++current) {
                const Windings w =
                    windingsAt(std::to_string(current), {.coreType = coreType,
                                                         .primaryMaterial = material,
                                                         .secondaryMaterial = material,
                                                         .coreSection = ""});
                const double today = currentDensity(materialOf(material));
                EXPECT_EQ(w.primarySection(), w.primaryCurrent / today) << current;
                EXPECT_EQ(w.secondarySection(), w.secondaryCurrent / today) << current;
            }
        }
    }
}

TEST(DutyRating, Bounds) {
    EXPECT_FALSE(kDuty.accepts(4.99));
    EXPECT_TRUE(kDuty.accepts(5));
    EXPECT_TRUE(kDuty.accepts(100));
    EXPECT_FALSE(kDuty.accepts(100.01));
    EXPECT_FALSE(kCopperDensity.accepts(0.99));
    EXPECT_TRUE(kCopperDensity.accepts(1));
    EXPECT_TRUE(kCopperDensity.accepts(10));
    EXPECT_FALSE(kCopperDensity.accepts(10.01));
}

struct DutyCase {
    const char *what;
    std::int16_t coreType;
    std::int16_t primary, secondary; // materials
    DutyRating rating;
    const char *primarySection, *secondarySection; // mm², to 0,001
    double primaryDensity, secondaryDensity;
    std::int64_t continuous, at60;
    double minutes;
    std::int64_t power;
};

TEST(DutyFigures, WorkedExamples) {
    const DutyRating at40{40, 4, 2.5};
    const DutyCase cases[] = {
        {"defaults, rod, copper", 0, 0, 0, {}, "6,024", "20", 8.0, 8.0, 80, 103, 2.5, 5200},
        {"ПВ 40, copper", 0, 0, 0, at40, "7,62", "25,298", 6.3, 6.3, 101, 130, 4.0, 6578},
        // 48,19277 / 5 and 160 / 5.
        {"defaults, aluminium", 0, 1, 1, {}, "9,639", "32", 5.0, 5.0, 80, 103, 2.5, 5200},
        // 48,19277 x 0,6325 / 2,5 and 160 x 0,6325 / 4.
        {"ПВ 40, aluminium I", 0, 1, 0, at40, "12,192", "25,298", 4.0, 6.3, 101, 130, 4.0, 6578},
        // The toroid: 160 x 35 / 117 = 47,86325.
        {"defaults, toroid", 1, 0, 0, {}, "5,983", "20", 8.0, 8.0, 80, 103, 2.5, 5200},
        {"ПВ 36, toroid", 1, 0, 1, {36, 4, 2.5}, "7,179", "38,4", 6.7, 4.2, 96, 123, 3.6, 6240},
        // At ПВ 60 % and more the maximum current is the limit.
        {"ПВ 60", 0, 0, 0, {60, 4, 2.5}, "9,332", "30,984", 5.2, 5.2, 123, 160, 6.0, 8056},
        {"ПВ 100", 0, 0, 0, {100, 4, 2.5}, "12,048", "40", 4.0, 4.0, 160, 160, 10.0, 10400},
        {"ПВ 5, dense copper",
         0,
         0,
         0,
         {5, 10, 1},
         "1,078",
         "3,578",
         44.7,
         44.7,
         35,
         46,
         0.5,
         2326},
    };
    for (const DutyCase &c : cases) {
        SCOPED_TRACE(c.what);
        Windings w = windingsAt("160", {.coreType = c.coreType,
                                        .primaryMaterial = c.primary,
                                        .secondaryMaterial = c.secondary,
                                        .coreSection = ""});
        w.rating = c.rating;
        EXPECT_EQ(decimalText(w.primarySection(), 3, 0), c.primarySection);
        EXPECT_EQ(decimalText(w.secondarySection(), 3, 0), c.secondarySection);
        const auto f = dutyFigures(w);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->duty, c.rating.duty);
        EXPECT_DOUBLE_EQ(f->primaryDensity, c.primaryDensity);
        EXPECT_DOUBLE_EQ(f->secondaryDensity, c.secondaryDensity);
        EXPECT_EQ(f->continuousCurrent, c.continuous);
        EXPECT_EQ(f->currentAt60, c.at60);
        EXPECT_DOUBLE_EQ(f->minutesInTen, c.minutes);
        EXPECT_EQ(f->equivalentPower, c.power);
    }
}

// 170 A x √0,49 is 119 on paper and a hair below it in binary: 119 A all the time.
TEST(DutyFigures, AWholeCurrentOnPaperStaysWhole) {
    Windings w = windingsAt("170");
    w.rating.duty = 49;
    const auto f = dutyFigures(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->continuousCurrent, 119);
}

// ПВ 40 % with copper in both windings in a 60 x 60 mm window.
TEST(DutyFigures, WorkedExampleInTheWindow) {
    Windings w = windingsAt("160");
    w.rating = {40, 4, 2.5};
    const auto check = checkWindow(w, RodWindow{60, 60}, *kFillLimit.byDefault);
    ASSERT_TRUE(check);
    EXPECT_DOUBLE_EQ(check->copperArea, 1264.9);
    EXPECT_DOUBLE_EQ(check->fill, 35.1);
    EXPECT_FALSE(check->fits);
    EXPECT_EQ(check->minimumArea, 4217);
    EXPECT_EQ(check->maximumCurrent, 136);
}

// A current of 0 or less: no duty, and nothing the core gives.
TEST(DutyFigures, NoneWithoutCopperAndNoCoreEither) {
    const Windings negative = windingsWithoutCopper();
    EXPECT_FALSE(dutyFigures(negative));
    EXPECT_FALSE(coreLimit(negative, std::nullopt));
    Windings none = windingsAt("160");
    none.secondaryCurrent = 0;
    EXPECT_FALSE(dutyFigures(none));
    EXPECT_FALSE(coreLimit(none, std::nullopt));
}

} // namespace
} // namespace zolvan::calculator
