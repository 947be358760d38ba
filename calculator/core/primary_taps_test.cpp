#include "calculator/core/number_text.h"
#include "calculator/core/primary_taps.h"
#include "calculator/core/test_designs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolvan::calculator {
namespace {

using W = TapWarning;
using Turns = std::vector<std::int64_t>;

Turns listed(const TapSet &taps) {
    return {taps.list().begin(), taps.list().end()};
}

// A row as the window shows it: turns, volts to 0,1, tesla to 0,01, warnings.
struct Shown {
    std::int64_t turns;
    std::string voltage;
    std::string induction;
    std::vector<TapWarning> warnings;
    bool operator==(const Shown &) const = default;
};

void PrintTo(const Shown &s, std::ostream *os) {
    *os << s.turns << ": " << s.voltage << " V, " << s.induction << " T, " << s.warnings.size()
        << " warnings";
}

std::vector<Shown> shown(const std::vector<TapRow> &rows) {
    std::vector<Shown> out;
    for (const TapRow &r : rows) {
        out.push_back({r.turns,
                       r.openCircuitVoltage ? decimalText(*r.openCircuitVoltage, 1, 1) : "",
                       r.induction ? decimalText(*r.induction, 2, 2) : "", r.warnings});
    }
    return out;
}

const Windings kRod = windingsAt("160");
const Windings kToroid = windingsAt(
    "160", {.coreType = 1, .primaryMaterial = 0, .secondaryMaterial = 0, .coreSection = ""});
const Windings kTyped = windingsAt(
    "160", {.coreType = 0, .primaryMaterial = 0, .secondaryMaterial = 0, .coreSection = "100"});
// 200 V in, 68 V out at 160 A: N1 = 76, N2 = 26, and 65 turns give 80 V exactly.
const Windings kMains200 = [] {
    DesignInput input;
    input.mainsVoltage = "200";
    input.outputVoltage = "68";
    input.maxWeldCurrent = "160";
    RecordingHost host;
    return calculateDesign(input, host).result.value().windings;
}();

TEST(TapRows, WorkedExamplesForBothCoresAndATypedSection) {
    const struct {
        const char *name;
        const Windings &windings;
        std::vector<std::int64_t> taps;
        double saturation;
        std::vector<Shown> rows;
    } cases[] = {
        // 220 V, 65 V, 160 A, suggested 84,672 cm²: N1 = 83, N2 = 25.
        {"rod",
         kRod,
         {76, 70, 66},
         *kSaturation.byDefault,
         {{83, "66,3", "1,43", {}},
          {76, "72,4", "1,56", {}},
          {70, "78,6", "1,69", {}},
          {66, "83,3", "1,79", {W::Voltage, W::Saturation}}}},
        // Above 80 V alone, and saturation judged unrounded: 1,6922 shows 1,69.
        {"rod, other limits",
         kRod,
         {68},
         2.0,
         {{83, "66,3", "1,43", {}}, {68, "80,9", "1,74", {W::Voltage}}}},
        // The limit itself is no warning: 200 x 26 / 65 = 80,0 V.
        {"exactly 80 V",
         kMains200,
         {65, 64},
         *kSaturation.byDefault,
         {{76, "68,4", "1,42", {}}, {65, "80,0", "1,66", {}}, {64, "81,3", "1,68", {W::Voltage}}}},
        {"rod at 1,69 T",
         kRod,
         {70},
         1.69,
         {{83, "66,3", "1,43", {}}, {70, "78,6", "1,69", {W::Saturation}}}},
        // Suggested 60,48 cm²: N1 = 117, N2 = 35; saturation alone at 97 turns.
        {"toroid",
         kToroid,
         {102, 97},
         *kSaturation.byDefault,
         {{117, "65,8", "1,42", {}},
          {102, "75,5", "1,63", {}},
          {97, "79,4", "1,71", {W::Saturation}}}},
        // A typed 100 cm²: N1 = 71, N2 = 21.
        {"typed section",
         kTyped,
         {61, 56},
         *kSaturation.byDefault,
         {{71, "65,1", "1,41", {}},
          {61, "75,7", "1,64", {}},
          {56, "82,5", "1,79", {W::Voltage, W::Saturation}}}},
        // Outside N2 + 1 … N1: no values. N2 + 1 and N1 themselves are taps.
        {"outside the winding",
         kRod,
         {84, 25, 26, 83, 0},
         *kSaturation.byDefault,
         {{83, "66,3", "1,43", {}},
          {84, "", "", {W::OutOfRange}},
          {25, "", "", {W::OutOfRange}},
          {26, "211,5", "4,56", {W::Voltage, W::Saturation}},
          {83, "66,3", "1,43", {}},
          {0, "", "", {W::OutOfRange}}}},
    };
    for (const auto &c : cases) {
        EXPECT_THAT(shown(tapRows(c.windings, c.taps, c.saturation)),
                    testing::ElementsAreArray(c.rows))
            << c.name;
    }
}

TEST(TapRows, WhereTheSecondaryHasAsManyTurnsOnlyTheFullWinding) {
    Windings w = kRod;
    w.secondaryTurns = 83; // 220 V in and out
    EXPECT_THAT(shown(tapRows(w, Turns{80, 70}, *kSaturation.byDefault)),
                testing::ElementsAre(Shown{83, "220,0", "1,43", {W::Voltage}}));
    EXPECT_THAT(listed(proposedTaps(w, 2.0)), testing::IsEmpty());
}

TEST(TapRows, NothingForWindingsNoDesignCompletesWith) {
    for (const Windings &w : {Windings{}, windingsWithoutCopper()}) {
        Windings broken = w;
        broken.mainsVoltage = 0;
        EXPECT_THAT(tapRows(broken, Turns{70}, *kSaturation.byDefault), testing::IsEmpty());
        EXPECT_THAT(listed(proposedTaps(broken, *kSaturation.byDefault)), testing::IsEmpty());
        EXPECT_FALSE(fullWindingVoltage(broken));
    }
    // The current plays no part: windings without copper still have taps.
    EXPECT_THAT(tapRows(windingsWithoutCopper(), {}, *kSaturation.byDefault), testing::SizeIs(1));
}

TEST(ProposedTaps, AFifthOfTheSpanDownToTheFewestUnwarnedTurns) {
    const struct {
        const char *name;
        Windings windings;
        double saturation;
        std::vector<std::int64_t> taps;
    } cases[] = {
        // n_min = 70 (69 turns: 1,72 T), s = ⌈13/5⌉ = 3.
        {"rod", kRod, *kSaturation.byDefault, {80, 77, 74, 71}},
        // n_min = 69 (68 turns: 80,9 V), s = ⌈14/5⌉ = 3.
        {"rod, 2 T", kRod, 2.0, {80, 77, 74, 71}},
        // n_min = 98 (97 turns: 1,71 T), s = ⌈19/5⌉ = 4.
        {"toroid", kToroid, *kSaturation.byDefault, {113, 109, 105, 101}},
        // n_min = 97 (96 turns: 80,2 V), s = 4: five taps, the last at n_min.
        {"toroid, 2 T", kToroid, 2.0, {113, 109, 105, 101, 97}},
        // n_min = 58 (57 turns: 81,1 V), s = ⌈13/5⌉ = 3.
        {"typed section, 2 T", kTyped, 2.0, {68, 65, 62, 59}},
        // Where ⌈span/5⌉ rounds a span of 5k + 1 up, at the defaults.
        // 100 A: N1 = 133, n_min = 112 (111 turns: 1,71 T), s = ⌈21/5⌉ = 5.
        {"100 A", windingsAt("100"), *kSaturation.byDefault, {128, 123, 118, 113}},
        // 128 A: N1 = 104, n_min = 88 (87 turns: 1,702 T), s = ⌈16/5⌉ = 4.
        {"128 A", windingsAt("128"), *kSaturation.byDefault, {100, 96, 92, 88}},
        // 135 A: N1 = 99, n_min = 83 (82 turns: 1,71 T), s = ⌈16/5⌉ = 4.
        {"135 A", windingsAt("135"), *kSaturation.byDefault, {95, 91, 87, 83}},
        // 191 A: N1 = 70, n_min = 59 (58 turns: 1,71 T), s = ⌈11/5⌉ = 3.
        {"191 A", windingsAt("191"), *kSaturation.byDefault, {67, 64, 61}},
        // The full winding is warned: 1,43 T above 1 T.
        {"rod, 1 T", kRod, 1.0, {}},
        // n_min = N1: nothing to take away.
        {"rod, 1,43 T", kRod, 1.43, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(listed(proposedTaps(c.windings, c.saturation)), c.taps) << c.name;
        // Every proposed tap is one the table shows without a warning.
        const std::vector<TapRow> rows = tapRows(c.windings, c.taps, c.saturation);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_THAT(rows[i].warnings, testing::IsEmpty()) << c.name << ", " << rows[i].turns;
        }
    }
}

TEST(ProposedTaps, NoneWhereTheFullWindingIsWarnedAlready) {
    DesignInput input;
    input.maxWeldCurrent = "160";
    input.outputVoltage = "85"; // 85 V open-circuit at the full winding
    RecordingHost host;
    const std::optional<DesignResult> result = calculateDesign(input, host).result;
    ASSERT_TRUE(result);
    const Windings &w = result->windings;
    EXPECT_THAT(tapRows(w, {}, *kSaturation.byDefault)[0].warnings,
                testing::ElementsAre(W::Voltage));
    EXPECT_THAT(listed(proposedTaps(w, *kSaturation.byDefault)), testing::IsEmpty());
}

TEST(FullWindingVoltage, IsWhatTheRoundedTurnsGive) {
    EXPECT_DOUBLE_EQ(*fullWindingVoltage(kRod), 220.0 * 25 / 83); // 66,265, not the typed 65
}

} // namespace
} // namespace zolvan::calculator
