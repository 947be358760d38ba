#include "calculator/core/core_limit.h"
#include "calculator/core/test_designs.h"

#include <gtest/gtest.h>

namespace zolvan::calculator {
namespace {

TEST(CurrentBySection, ByTheSuggestionsOwnRule) {
    const struct {
        double section;
        std::int16_t coreType;
        std::int64_t current;
    } cases[] = {
        {60, 0, 113},  // 60 / 0,5292 = 113,4
        {60, 1, 158},  // 60 / 0,378 = 158,7
        {60, -1, 113}, // no selection counts as a rod core
        // The suggestion for 160 A as step 7 converts it, and a hair less.
        {84.672f, 0, 160},
        {std::nextafter(84.672f, 0.f), 0, 159},
        {60.48f, 1, 160},
        {10, 0, 18},
        {1e9, 1, 32767}, // the calculation takes no larger current
    };
    for (const auto &c : cases) {
        EXPECT_EQ(currentBySection(c.section, coreTypeOf(c.coreType)), c.current)
            << c.section << " cm², core type " << c.coreType;
    }
}

// A suggested section gives the design's own current, at every current a
// design completes with (from 27 A a toroid's suggestion is 10 cm² or more;
// above 504 A, 65 V x I overflows).
TEST(CurrentBySection, OfASuggestedSectionIsTheDesignsCurrent) {
    for (const std::int16_t coreType : {0, 1}) {
        for (int current = 27; current <= 504; ++current) {
            const Windings w = windingsAt(std::to_string(current), {.coreType = coreType,
                                                                    .primaryMaterial = 0,
                                                                    .secondaryMaterial = 0,
                                                                    .coreSection = ""});
            ASSERT_EQ(currentBySection(w.coreSection, coreTypeOf(coreType)), current) << coreType;
        }
    }
}

TEST(CoreLimit, TheSmallerOfSectionAndWindowSaysWhich) {
    const Windings rod = windingsAt(
        "100", {.coreType = 0, .primaryMaterial = 0, .secondaryMaterial = 0, .coreSection = "60"});
    // Without a window only the section counts.
    const auto alone = coreLimit(rod, std::nullopt);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->bySection, 113);
    EXPECT_FALSE(alone->byWindow);
    EXPECT_EQ(coreLimitText(*alone), "Сечение сердечника рассчитано на ток до 113 А");

    // N2 = 35 turns at ПВ 25 %: k W / (35 x 0,5 x (1/4 + 1/4)) = k W / 8,75.
    const struct {
        RodWindow window;
        std::int64_t byWindow;
        CoreLimitBy by;
        const char *text;
    } cases[] = {
        {{100, 100},
         342,
         CoreLimitBy::Section,
         "Сердечник рассчитан на ток до 113 А: его ограничивает сечение"},
        {{40, 40},
         54,
         CoreLimitBy::Window,
         "Сердечник рассчитан на ток до 54 А: его ограничивает окно"},
    };
    for (const auto &c : cases) {
        const auto limit = coreLimit(rod, checkWindow(rod, c.window, *kFillLimit.byDefault));
        ASSERT_TRUE(limit);
        EXPECT_EQ(limit->bySection, 113);
        EXPECT_EQ(limit->byWindow, c.byWindow);
        EXPECT_EQ(limit->limitedBy, c.by);
        EXPECT_EQ(coreLimitText(*limit), c.text);
    }
}

} // namespace
} // namespace zolvan::calculator
