/*
 * Checks the choke calculation against worked figures. It covers the load line around its 600 A
 * bend, reactance and inductance at the places the header sets, the cases where no arc holds, the
 * currents a range yields or refuses, a design's default range, and the table chokeRows builds.
 * The last test builds its expected rows with chokeRow itself, so it checks how the table is
 * assembled rather than the figures.
 */
#include "calculator/core/choke.h"
#include "calculator/core/number_text.h"
#include "calculator/core/primary_taps.h"
#include "calculator/core/test_designs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

namespace zolvan::calculator {
namespace {

TEST(ArcVoltage, TheConventionalLoadLine) {
    const struct {
        double current;
        double volts;
    } cases[] = {{0, 20}, {100, 24}, {200, 28}, {600, 44}, {601, 44}, {1000, 44}};
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(arcVoltage(c.current), c.volts) << c.current << " A";
    }
}

TEST(ChokeRow, ReactanceAndInductanceToTheirPlaces) {
    const double defaults = *fullWindingVoltage(windingsAt("160")); // 66,265 V
    const struct {
        double openCircuit;
        double current;
        const char *arc;
        const char *reactance;
        const char *inductance;
    } cases[] = {
        {64, 200, "28,0", "0,288", "0,92"}, // a textbook's own example
        {defaults, 160, "26,4", "0,380", "1,21"},
        {defaults, 60, "22,4", "1,039", "3,31"},
        {100, 1000, "44,0", "0,090", "0,29"}, // the line is flat above 600 A
    };
    // For the second case, Ud = 20 + 0,04·160 = 26,4 V, and √(66,265² − 26,4²) ≈ 60,78 over 160
    // gives 0,380 Ω. For the last, Ud = 44 V, and √(10000 − 1936) ≈ 89,8 over 1000 gives 0,090 Ω.
    for (const auto &c : cases) {
        const ChokeRow row = chokeRow(c.openCircuit, c.current);
        EXPECT_EQ(row.current, c.current);
        EXPECT_EQ(decimalText(row.arcVoltage, 1, 1), c.arc) << c.current;
        ASSERT_TRUE(row.reactance && row.inductance) << c.current;
        EXPECT_EQ(decimalText(*row.reactance, 3, 3), c.reactance) << c.current;
        EXPECT_EQ(decimalText(*row.inductance, 2, 2), c.inductance) << c.current;
    }
}

// Where the open-circuit voltage is not above the arc's no choke gives the
// current, and no current needs none.
TEST(ChokeRow, NoValuesWhereNoArcHolds) {
    const struct {
        double openCircuit;
        double current;
    } cases[] = {{28, 200}, {27.9, 200}, {40, 600}, {43.9, 5000}, {66, 0}, {66, -10}};
    for (const auto &c : cases) {
        EXPECT_FALSE(limitingReactance(c.openCircuit, c.current)) << c.openCircuit;
        const ChokeRow row = chokeRow(c.openCircuit, c.current);
        EXPECT_FALSE(row.reactance || row.inductance) << c.openCircuit;
    }
    EXPECT_TRUE(limitingReactance(28.01, 200));
}

TEST(RangeCurrents, FromFirstUpOrDownByTheStep) {
    using V = std::vector<double>;
    V hundred(100);
    std::iota(hundred.begin(), hundred.end(), 1.0);
    // The first case stops at 80, because 96 / 20 is 4,8 and only four whole steps fit. The last
    // five are refused: a zero or negative step, a current of 0 or less, and 32768 A.
    const struct {
        CurrentRange range;
        std::optional<V> currents;
    } cases[] = {
        {{160, 64, 20}, V{160, 140, 120, 100, 80}},
        {{60, 100, 20}, V{60, 80, 100}},
        {{100, 100, 5}, V{100}},
        {{1, 1.3, 0.1}, V{1, 1.1, 1.2, 1.3}}, // 0,3 / 0,1 is a hair under 3 in binary
        {{1, 100, 1}, hundred},               // the most a range holds
        {{1, 101, 1}, std::nullopt},
        {{160, 60, 0}, std::nullopt},
        {{160, 60, -20}, std::nullopt},
        {{0, 60, 20}, std::nullopt},
        {{160, -20, 20}, std::nullopt},
        {{32768, 32700, 20}, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto got = rangeCurrents(c.range);
        ASSERT_EQ(got.has_value(), c.currents.has_value()) << c.range.from << ":" << c.range.to;
        if (!got) {
            continue;
        }
        ASSERT_EQ(got->size(), c.currents->size());
        for (std::size_t i = 0; i < got->size(); ++i) {
            // A value such as 1 + 2·0,1 is not exact in binary, so currents are compared within
            // 1e-9 rather than for equality.
            EXPECT_NEAR((*got)[i], (*c.currents)[i], 1e-9) << i;
        }
    }
}

TEST(DefaultChokeRange, TheDesignsCurrentDownToFortyPercentBy20A) {
    const auto range = defaultChokeRange(windingsAt("160"));
    ASSERT_TRUE(range);
    EXPECT_THAT(*rangeCurrents(*range), testing::ElementsAre(160, 140, 120, 100, 80));
    // 30 A ends at 12 A, only 18 A away and less than one 20 A step, so 30 is the only current.
    EXPECT_THAT(*rangeCurrents(*defaultChokeRange(windingsAt("30"))), testing::ElementsAre(30));
    // defaultChokeRange gives nothing only for a welding current of 0 or less.
    EXPECT_FALSE(defaultChokeRange(windingsWithoutCopper()));
}

// The rows under the full winding's U0, one a current of the range.
TEST(ChokeRows, UnderTheFullWindingsVoltage) {
    const Windings w = windingsAt("160");
    const std::optional<ChokeTable> table = chokeRows(w, {.from = 160, .to = 120, .step = 20});
    ASSERT_TRUE(table);
    EXPECT_EQ(table->openCircuitVoltage, *fullWindingVoltage(w));
    ASSERT_EQ(table->rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The expected row is built by chokeRow at the same U0, so this checks the order 160, 140,
        // 120 and the row each current gets.
        const ChokeRow expected = chokeRow(*fullWindingVoltage(w), 160 - 20.0 * i);
        EXPECT_EQ(table->rows[i].current, expected.current);
        EXPECT_EQ(table->rows[i].reactance, expected.reactance);
    }
    // No U0, or no currents in the range.
    EXPECT_FALSE(chokeRows(Windings{}, {.from = 160, .to = 120, .step = 20}));
    // With valid windings, a step of 0 and, below, a start of 32768 A give no currents and so no
    // table.
    EXPECT_FALSE(chokeRows(w, {.from = 160, .to = 120, .step = 0}));
    EXPECT_FALSE(chokeRows(w, {.from = 32768, .to = 120, .step = 20}));
}

} // namespace
} // namespace zolvan::calculator
