#include "calculator/core/electrode.h"

#include <gtest/gtest.h>

namespace zolvan::calculator {
namespace {

TEST(Electrode, TheTablesDiametersOrElseTheRulesRange) {
    const struct {
        double current;
        std::vector<int> table;
        std::optional<ElectrodeRange> rule; // unrounded
        const char *words;
    } cases[] = {
        // The help's examples.
        {60, {2}, std::nullopt, "2"},
        {100, {3}, std::nullopt, "3"},
        {120, {3, 4}, std::nullopt, "3 и 4"},
        {85, {}, ElectrodeRange{2.125, 2.833333333333333}, "≈ 2,1–2,8"},
        // Both ends of each row's currents are the row's; beside them, the
        // rule from the current as it is, rounded only in the words.
        {59.9, {}, ElectrodeRange{1.4975, 1.996666666666667}, "≈ 1,5–2,0"},
        {80, {2}, std::nullopt, "2"},
        {80.5, {}, ElectrodeRange{2.0125, 2.683333333333333}, "≈ 2,0–2,7"},
        {89, {}, ElectrodeRange{2.225, 2.966666666666667}, "≈ 2,2–3,0"},
        {90, {3}, std::nullopt, "3"},
        {119.9, {3}, std::nullopt, "3"},
        {130, {3, 4}, std::nullopt, "3 и 4"},
        {130.1, {4}, std::nullopt, "4"},
        {150, {4, 5}, std::nullopt, "4 и 5"},
        {160, {4, 5}, std::nullopt, "4 и 5"},
        {200, {5}, std::nullopt, "5"},
        {201, {}, ElectrodeRange{5.025, 6.7}, "≈ 5,0–6,7"},
        // Half a tenth rounds up, as every figure the windows show.
        {82, {}, ElectrodeRange{2.05, 2.733333333333333}, "≈ 2,1–2,7"},
        // Beyond the table the rule goes on, with its tenth written.
        {1000, {}, ElectrodeRange{25, 33.33333333333333}, "≈ 25,0–33,3"},
        {32767, {}, ElectrodeRange{819.175, 1092.233333333333}, "≈ 819,2–1092,2"},
        // No current, no electrode.
        {0, {}, std::nullopt, "—"},
        {-20, {}, std::nullopt, "—"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " A");
        const ElectrodeChoice choice = electrodeFor(c.current);
        EXPECT_EQ(choice.table, c.table);
        ASSERT_EQ(choice.rule.has_value(), c.rule.has_value());
        if (c.rule) {
            EXPECT_NEAR(choice.rule->thinnest, c.rule->thinnest, 1e-9);
            EXPECT_NEAR(choice.rule->thickest, c.rule->thickest, 1e-9);
        }
        EXPECT_EQ(electrodeWords(choice), c.words);
    }
}

} // namespace
} // namespace zolvan::calculator
