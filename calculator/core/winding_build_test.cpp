/*
 * Tests buildFigures against worked designs for both core types and both materials, comparing
 * every rounded figure exactly. It also tests a typed turn, the inputs that give nothing, the 5 %
 * section tolerance, and each input at its bounds. The designs come from windingsAt. Each Example
 * row pairs a current and choices with a duty rating, the typed inputs and the complete expected
 * BuildFigures. The PrintTo overloads let googletest print both sides of a failed comparison in
 * readable form.
 */
#include "calculator/core/winding_build.h"

#include "calculator/core/number_text.h"
#include "calculator/core/test_designs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

namespace zolvan::calculator {

// googletest finds PrintTo by argument-dependent lookup, which is why it sits in WindingAsBuilt's
// namespace. It prints the length (to buy), the mass (to buy), the resistance cold/hot, and the
// loss.
void PrintTo(const WindingAsBuilt &w, std::ostream *os) {
    *os << w.length << " m (" << w.lengthToBuy << "), " << w.mass << " kg (" << w.massToBuy << "), "
        << w.resistance << "/" << w.resistanceHot << " mΩ, " << w.loss << " W";
}

void PrintTo(const BuildFigures &f, std::ostream *os) {
    *os << "build " << f.legBuild.value_or(-1) << ", turn " << f.turnLength << "; I ";
    PrintTo(f.primary, os);
    *os << "; II ";
    PrintTo(f.secondary, os);
    *os << "; copper " << f.copperLoss << " mean " << f.meanCopperLoss << " drop " << f.voltageDrop;
    if (f.steel) {
        const SteelFigures &s = *f.steel;
        *os << "; steel " << s.grossSection << "/" << s.netSection << " off "
            << s.sectionOff.value_or(0) << " path " << s.path << " " << s.mass << " kg "
            << s.induction << " T " << s.loss << " W";
    }
    *os << "; arc " << f.arcPower << " eff " << f.efficiency.value_or(-1) << " heat "
        << f.meanHeat.value_or(-1);
}

namespace {

// name labels the scoped trace. current and choices go to windingsAt, rating replaces the design's
// own rating, and expected is compared whole against the result.
struct Example {
    const char *name;
    const char *current;
    DesignChoices choices;
    DutyRating rating;
    BuildInputs inputs;
    BuildFigures expected;
};

// Only the rating is overwritten; buildFigures reads its duty for the mean copper loss and the
// mean heat.
Windings rated(const Example &e) {
    Windings w = windingsAt(e.current, e.choices);
    w.rating = e.rating;
    return w;
}

BuildInputs rodAtSquareLeg(const Windings &w, RodWindow window) {
    // A square leg of side √(100·S) has a gross section equal to the calculation's, so sectionOff
    // stays empty and only the window varies.
    const double a = squareLegSide(w);
    BuildInputs inputs;
    inputs.window = window;
    inputs.size = RodLeg{a, a};
    return inputs;
}

// The two examples the help works through, a toroid whose section is the
// calculation's and one whose build the hole caps, a leg off the section,
// and a window too low for the copper.
TEST(BuildFigures, WorkedExamplesForBothCoresAndMaterials) {
    const Windings copper = windingsAt("160");
    // Each rod example takes its square leg from its own design, so the aluminium design is built
    // on its own.
    const Windings aluminium = windingsAt("160", {.secondaryMaterial = 1});
    // First row traced: the path 608 mm is 2·(60+60) + 4·92,03, and the efficiency is
    // 4224/(4224+622+92) ≈ 85,5 %. In the fourth row the copper fills the 90 mm hole, so the build
    // is 45. Its gross of 60·70/2 = 2100 mm² is 21 cm², hence the offset of −44. The fifth row's
    // leg of 100 × 100 is 100 cm² with a path of 2·(30+200) + 400 = 860 mm, and its build of 8,3
    // stays under the cap of 15.
    const Example examples[] = {
        {"copper, 60 x 60",
         "160",
         {},
         {},
         rodAtSquareLeg(copper, {60, 60}),
         {.legBuild = 27.8,
          .turnLength = 455,
          .primary = {37.8, 41.6, 2.03, 2.23, 109.8, 133.9, 311},
          .secondary = {11.4, 12.5, 2.03, 2.23, 10.0, 12.2, 311},
          .copperLoss = 622,
          .meanCopperLoss = 156,
          .voltageDrop = 3.9,
          .steel = SteelFigures{84.7, 80.4, std::nullopt, 608, 37.4, 1.43, 92},
          .arcPower = 4224,
          .efficiency = 85.5,
          .meanHeat = 247}},
        {"aluminium secondary, 80 x 80",
         "160",
         {.secondaryMaterial = 1},
         {},
         rodAtSquareLeg(aluminium, {80, 80}),
         {.legBuild = 27.1,
          .turnLength = 453,
          .primary = {37.6, 41.4, 2.02, 2.22, 109.3, 133.3, 310},
          .secondary = {11.3, 12.5, 0.98, 1.08, 9.9, 12.1, 310},
          .copperLoss = 619,
          .meanCopperLoss = 155,
          .voltageDrop = 3.9,
          .steel = SteelFigures{84.7, 80.4, std::nullopt, 688, 42.3, 1.43, 104},
          .arcPower = 4224,
          .efficiency = 85.4,
          .meanHeat = 258}},
        {"toroid, copper",
         "160",
         {.coreType = 1},
         {},
         {.window = ToroidWindow{120}, .size = ToroidOutside{220, 120}},
         {.legBuild = 14.0,
          .turnLength = 374,
          .primary = {43.8, 48.1, 2.33, 2.56, 128.0, 156.2, 358},
          .secondary = {13.1, 14.4, 2.33, 2.56, 11.5, 14.0, 358},
          .copperLoss = 715,
          .meanCopperLoss = 179,
          .voltageDrop = 4.5,
          .steel = SteelFigures{60.0, 57.0, std::nullopt, 534, 23.3, 1.43, 57},
          .arcPower = 4224,
          .efficiency = 84.5,
          .meanHeat = 236}},
        {"toroid, aluminium primary, ПВ 40 %, its hole full",
         "100",
         {.coreType = 1, .primaryMaterial = 1},
         {.duty = 40},
         {.window = ToroidWindow{90},
          .size = ToroidOutside{160, 60},
          .reserve = 5,
          .steelLoss = 1.2},
         {.legBuild = 45.0,
          .turnLength = 300,
          .primary = {56.2, 59.0, 1.13, 1.19, 211.4, 257.9, 223},
          .secondary = {16.5, 17.4, 2.33, 2.44, 18.3, 22.3, 223},
          .copperLoss = 446,
          .meanCopperLoss = 179,
          .voltageDrop = 4.5,
          .steel = SteelFigures{21.0, 20.0, -44, 393, 6.0, 2.55, 23},
          .arcPower = 2400,
          .efficiency = 83.7,
          .meanHeat = 201}},
        {"rod, a leg 18 % above the section",
         "160",
         {},
         {},
         {.window = RodWindow{30, 200}, .size = RodLeg{100, 100}},
         {.legBuild = 8.3,
          .turnLength = 426,
          .primary = {35.4, 38.9, 1.90, 2.09, 102.8, 125.4, 291},
          .secondary = {10.7, 11.7, 1.90, 2.09, 9.3, 11.4, 291},
          .copperLoss = 582,
          .meanCopperLoss = 146,
          .voltageDrop = 3.6,
          .steel = SteelFigures{100.0, 95.0, 18, 860, 62.5, 1.21, 110},
          .arcPower = 4224,
          .efficiency = 85.9,
          .meanHeat = 255}},
        {"rod, the build capped at half the window's width",
         "160",
         {},
         {},
         rodAtSquareLeg(copper, {40, 30}),
         {.legBuild = 20.0,
          .turnLength = 431,
          .primary = {35.8, 39.3, 1.92, 2.11, 103.9, 126.8, 294},
          .secondary = {10.8, 11.8, 1.92, 2.11, 9.4, 11.5, 294},
          .copperLoss = 589,
          .meanCopperLoss = 147,
          .voltageDrop = 3.7,
          .steel = SteelFigures{84.7, 80.4, std::nullopt, 508, 31.3, 1.43, 77},
          .arcPower = 4224,
          .efficiency = 86.4,
          .meanHeat = 224}},
    };
    for (const Example &e : examples) {
        // SCOPED_TRACE adds the example's name to any failure. ASSERT_TRUE ends the test before *f
        // would be read from an empty result.
        SCOPED_TRACE(e.name);
        const std::optional<BuildFigures> f = buildFigures(rated(e), e.inputs);
        ASSERT_TRUE(f);
        // The defaulted operator== compares every field exactly as rounded, the optional steel
        // figures included.
        EXPECT_EQ(*f, e.expected);
    }
}

// A turn measured on the core wins over the estimate; without the steel's
// size there is no steel, efficiency or heat, but all that follows from
// the turn is there.
TEST(BuildFigures, ATypedTurnWithAndWithoutTheSteel) {
    const Windings w = windingsAt("160");
    BuildInputs inputs = rodAtSquareLeg(w, {60, 60});
    // 480 mm instead of the estimated 455 scales each length by 480/455. The secondary's 12,0 m
    // with the default 10 % reserve gives 13,2 m to buy.
    inputs.turnLength = 480;
    const std::optional<BuildFigures> withSteel = buildFigures(w, inputs);
    ASSERT_TRUE(withSteel);
    EXPECT_EQ(withSteel->turnLength, 480);
    // The build still comes from the window, even though the turn is typed.
    EXPECT_EQ(withSteel->legBuild, 27.8);
    EXPECT_EQ(withSteel->primary.length, 39.8);
    EXPECT_EQ(withSteel->primary.lengthToBuy, 43.8);
    EXPECT_EQ(withSteel->secondary.length, 12.0);
    EXPECT_EQ(withSteel->secondary.lengthToBuy, 13.2);
    EXPECT_TRUE(withSteel->steel && withSteel->efficiency && withSteel->meanHeat);

    // With a typed turn and no window or size, the winding figures and losses are the same, but
    // there is no build, steel, efficiency or heat.
    const std::optional<BuildFigures> alone = buildFigures(w, {.turnLength = 480});
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->primary, withSteel->primary);
    EXPECT_EQ(alone->secondary, withSteel->secondary);
    EXPECT_EQ(alone->copperLoss, withSteel->copperLoss);
    EXPECT_EQ(alone->arcPower, 4224);
    EXPECT_FALSE(alone->legBuild);
    EXPECT_FALSE(alone->steel);
    EXPECT_FALSE(alone->efficiency);
    EXPECT_FALSE(alone->meanHeat);

    // A toroid's outside without its hole gives neither the turn nor the steel.
    const Windings toroid = windingsAt("160", {.coreType = 1});
    // A toroid's outside without its hole passes the checks but cannot estimate a turn, so the
    // result is empty. The hole without the outside gives nothing for the same reason.
    EXPECT_FALSE(buildFigures(toroid, {.size = ToroidOutside{220, 120}}));
    EXPECT_FALSE(buildFigures(toroid, {.window = ToroidWindow{120}}));
    const std::optional<BuildFigures> typed =
        buildFigures(toroid, {.size = ToroidOutside{220, 120}, .turnLength = 300});
    ASSERT_TRUE(typed);
    EXPECT_FALSE(typed->steel);
}

TEST(BuildFigures, NoneWithoutAWindingOrATurn) {
    const Windings w = windingsAt("160");
    // First no window, size or turn at all; then a leg alone, which without a window cannot
    // estimate the turn.
    EXPECT_FALSE(buildFigures(w, {}));
    EXPECT_FALSE(buildFigures(w, {.size = RodLeg{92, 92}}));
    // Neither design gives figures, even with full core sizes or a typed turn.
    for (const Windings &none : {Windings{}, windingsWithoutCopper()}) {
        EXPECT_FALSE(buildFigures(none, rodAtSquareLeg(w, {60, 60})));
        EXPECT_FALSE(buildFigures(none, {.turnLength = 480}));
    }
}

// A gross section off the calculation's by more than 5 % is said; at 5 %
// it is not.
TEST(BuildFigures, SectionOffBeyondFivePerCent) {
    // S is 40 cm², and a leg 60 mm wide with thickness t gives 0,6·t cm². So 70 gives 42, exactly
    // 5 % and not reported, while 70,01 gives 42,006, reported as 5. 75 gives 45, which is 12,5 %
    // rounded to 13, and 63,33 gives 37,998, reported as −5.
    const Windings w = windingsAt("160", {.coreSection = "40"});
    struct Case {
        double thickness; // of a leg 60 mm wide
        std::optional<double> off;
    };
    const Case cases[] = {
        {70, std::nullopt}, {66.67, std::nullopt}, {63.34, std::nullopt}, {63.33, -5}, {70.01, 5},
        {75, 13},           {33.33, -50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.thickness);
        const auto f =
            buildFigures(w, {.window = RodWindow{60, 60}, .size = RodLeg{60, c.thickness}});
        ASSERT_TRUE(f && f->steel);
        EXPECT_EQ(f->steel->sectionOff, c.off);
    }
    EXPECT_EQ(sectionOffWords(12), "на 12 % больше расчётного");
    EXPECT_EQ(sectionOffWords(-7), "на 7 % меньше расчётного");
}

// Every input at its bounds, inside and just out; a size of the other core
// type; a toroid no wider than its hole.
TEST(BuildFigures, InputsAtTheirBounds) {
    const Windings rod = windingsAt("160");
    const Windings toroid = windingsAt("160", {.coreType = 1});
    const RodWindow window{60, 60};
    struct Case {
        const char *name;
        const Windings &windings;
        BuildInputs inputs;
        bool accepted;
    };
    // Bounds shown here: a leg of 5 to 500 mm, a window above 0 up to 1000 mm, a turn of 20 to
    // 5000 mm, a reserve of 0 to 100 %, a steel loss of 0,5 to 10 W/kg, and a fill limit up to
    // 0,8. A toroid may be up to 1000 mm across and 5 to 500 mm high, and must be strictly wider
    // than its hole.
    const Case cases[] = {
        {"leg 5", rod, {.window = window, .size = RodLeg{5, 5}}, true},
        {"leg 500", rod, {.window = window, .size = RodLeg{500, 500}}, true},
        {"leg 4,99", rod, {.window = window, .size = RodLeg{4.99, 92}}, false},
        {"stack 500,01", rod, {.window = window, .size = RodLeg{92, 500.01}}, false},
        {"window 1000", rod, {.window = RodWindow{1000, 1000}, .size = RodLeg{92, 92}}, true},
        {"window 0", rod, {.window = RodWindow{0, 60}, .size = RodLeg{92, 92}}, false},
        {"turn 20", rod, {.turnLength = 20}, true},
        {"turn 5000", rod, {.turnLength = 5000}, true},
        {"turn 19,99", rod, {.turnLength = 19.99}, false},
        {"turn 5000,01", rod, {.turnLength = 5000.01}, false},
        {"reserve 0", rod, {.turnLength = 480, .reserve = 0}, true},
        {"reserve 100", rod, {.turnLength = 480, .reserve = 100}, true},
        {"reserve -0,01", rod, {.turnLength = 480, .reserve = -0.01}, false},
        {"reserve 100,01", rod, {.turnLength = 480, .reserve = 100.01}, false},
        {"steel 0,5", rod, {.turnLength = 480, .steelLoss = 0.5}, true},
        {"steel 10", rod, {.turnLength = 480, .steelLoss = 10}, true},
        {"steel 0,49", rod, {.turnLength = 480, .steelLoss = 0.49}, false},
        {"steel 10,01", rod, {.turnLength = 480, .steelLoss = 10.01}, false},
        {"fill 0,8", rod, {.fillLimit = 0.8, .turnLength = 480}, true},
        {"fill 0,81", rod, {.fillLimit = 0.81, .turnLength = 480}, false},
        {"toroid 1000 x 5",
         toroid,
         {.window = ToroidWindow{120}, .size = ToroidOutside{1000, 5}},
         true},
        {"toroid 1000,01",
         toroid,
         {.window = ToroidWindow{120}, .size = ToroidOutside{1000.01, 60}},
         false},
        {"toroid height 4,99",
         toroid,
         {.window = ToroidWindow{120}, .size = ToroidOutside{220, 4.99}},
         false},
        {"toroid height 500,01",
         toroid,
         {.window = ToroidWindow{120}, .size = ToroidOutside{220, 500.01}},
         false},
        {"toroid 120,01 over a hole of 120",
         toroid,
         {.window = ToroidWindow{120}, .size = ToroidOutside{120.01, 60}},
         true},
        {"toroid as wide as its hole",
         toroid,
         {.window = ToroidWindow{120}, .size = ToroidOutside{120, 60}},
         false},
        {"a leg on a toroid", toroid, {.window = ToroidWindow{120}, .size = RodLeg{92, 92}}, false},
        {"a hole in a rod core", rod, {.window = ToroidWindow{120}, .turnLength = 480}, false},
        {"a toroid's outside on a rod core",
         rod,
         {.size = ToroidOutside{220, 60}, .turnLength = 480},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case only needs a result that is not empty. A rejected one must throw
        // std::invalid_argument rather than return nothing.
        if (c.accepted) {
            EXPECT_TRUE(buildFigures(c.windings, c.inputs));
        } else {
            EXPECT_THROW(buildFigures(c.windings, c.inputs), std::invalid_argument);
        }
    }
}

} // namespace
} // namespace zolvan::calculator
