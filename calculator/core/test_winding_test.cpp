/*
 * Checks testWindingFigures against one design of 177 and 40 turns, through worked figures, the
 * saturation edge, the input bounds and the turn words. The EXPECTs in the helper flag a change in
 * that design before the figures built on it fail.
 */
#include "calculator/core/test_winding.h"

#include "calculator/core/test_designs.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zolvan::calculator {
namespace {

// U1 220 V, U2 50 V, 120 A, 40 cm²: N1 177, N2 40.
Windings salvagedCoreDesign() {
    const Windings w = windingsAt("120", {.coreSection = "40", .outputVoltage = "50"});
    EXPECT_EQ(w.primaryTurns, 177);
    EXPECT_EQ(w.secondaryTurns, 40);
    return w;
}

TEST(TestWinding, WorkedExampleAtTheNominalAndAMeasuredMains) {
    const Windings w = salvagedCoreDesign();
    struct Case {
        TestWinding test;
        TestWindingFigures expected;
    };
    const Case cases[] = {
        {{10, 6.6, 220}, {0.660, 333, 0.75, false, 76, 50.2, 36}},
        {{10, 6.6, 230}, {0.631, 348, 0.72, false, 79, 49.9, 39}},
        // Fewer turns than the design's where the core takes more volts.
        {{4, 5.5, 220}, {1.375, 160, 1.57, false, 36, 49.5, -4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.test.mainsVoltage);
        EXPECT_EQ(testWindingFigures(w, c.test, 1.7), c.expected);
    }
}

// Saturated as the taps are: the unrounded induction above the limit.
TEST(TestWinding, SaturatedAboveTheLimit) {
    const Windings w = salvagedCoreDesign();
    // 1 V a turn: 1 / (0,023088·40·0,95) = 1,1398 T.
    const TestWinding test{1, 1, 220};
    // 1,14 lies above the unrounded induction, and 1,1398 lies just below it. The shown figure,
    // rounded to two places, is still 1,14.
    EXPECT_FALSE(testWindingFigures(w, test, 1.14)->saturated);
    EXPECT_TRUE(testWindingFigures(w, test, 1.1398)->saturated);
    EXPECT_EQ(testWindingFigures(w, test, 1.1398)->induction, 1.14);
}

TEST(TestWinding, InputsAtTheirBoundsAndNoDesign) {
    const Windings w = salvagedCoreDesign();
    // Every bound here is inclusive, except the voltage: 0,001 V passes only because its least
    // value, 0, is excluded.
    const TestWinding accepted[] = {
        {1, 1, 220}, {1000, 1, 220}, {10, 1000, 220}, {10, 0.001, 50}, {10, 6.6, 1000}};
    for (const TestWinding &t : accepted) {
        EXPECT_TRUE(testWindingFigures(w, t, 1.7));
    }
    // 0 V fails because the least value is excluded, and 49,99 V falls just under the 50 V mains
    // bound.
    const TestWinding refused[] = {{0, 6.6, 220},      {1001, 6.6, 220}, {10, 0, 220},
                                   {10, 1000.01, 220}, {10, 6.6, 49.99}, {10, 6.6, 1000.01}};
    for (const TestWinding &t : refused) {
        EXPECT_THROW(testWindingFigures(w, t, 1.7), std::invalid_argument);
    }
    // No design gives an empty result, not an exception.
    EXPECT_FALSE(testWindingFigures(Windings{}, {10, 6.6, 220}, 1.7));
}

TEST(TestWinding, MoreOrFewerTurnsInWords) {
    // Teens such as 11 take "витков", while 21 takes "виток" like 1.
    const std::pair<std::int64_t, const char *> cases[] = {
        {36, "на 36 витков больше, чем в расчёте"},    {1, "на 1 виток больше, чем в расчёте"},
        {2, "на 2 витка больше, чем в расчёте"},       {11, "на 11 витков больше, чем в расчёте"},
        {21, "на 21 виток больше, чем в расчёте"},     {-4, "на 4 витка меньше, чем в расчёте"},
        {-112, "на 112 витков меньше, чем в расчёте"}, {0, "столько же, сколько в расчёте"},
    };
    for (const auto &[more, words] : cases) {
        EXPECT_EQ(moreTurnsWords(more), words);
    }
}

} // namespace
} // namespace zolvan::calculator
