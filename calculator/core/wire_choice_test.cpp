#include "calculator/core/recording_host.h"
#include "calculator/core/wire_choice.h"
#include "calculator/core/wire_sizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zolvan::calculator {
namespace {

TEST(WireSizes, AwgMeetsItsDefiningPoints) {
    // 36 is 0,005 in and 4/0 is 0,46 in exactly; 10 is 0,1019 in to four places.
    EXPECT_NEAR(awgDiameter(36), 0.127, 1e-12);
    EXPECT_NEAR(awgDiameter(-3), 11.684, 1e-9);
    EXPECT_NEAR(awgDiameter(10) / 25.4, 0.1019, 0.00005);
    EXPECT_EQ(awgName(9), "9");
    EXPECT_EQ(awgName(0), "1/0");
    EXPECT_EQ(awgName(-3), "4/0");
}

TEST(WireSizes, MetricSeriesAscendsToFiveMillimetres) {
    const auto sizes = metricWireDiameters();
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    EXPECT_EQ(sizes.front(), 0.1);
    EXPECT_EQ(sizes.back(), 5.0);
    // R40: 40 sizes a decade, 0,1 to 0,95 and 1 to 5 (29 of them).
    EXPECT_EQ(sizes.size(), 69u);
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 2.12), sizes.end());
}

struct Expected {
    std::int16_t section;
    double maxStrand;
    double diameter;
    std::optional<double> standard;
    std::optional<int> awg;
    int strandCount;
    double strandDiameter;
    double strandArea;
};

// Worked by hand; a(D) = pi/4 D2, AWG d = 0,127 mm x 92^((36 - n) / 39).
TEST(ChooseWire, WorkedSections) {
    const Expected cases[] = {
        // d = 2 sqrt(6/pi) = 2,764; a(2,65) = 5,52 < 6 <= a(2,8) = 6,16; AWG 10 is 2,588 mm
        // (5,26 mm2), 9 is 2,906 mm (6,63 mm2); one 2,5 mm (4,91) is short, two need
        // a >= 3, D >= 1,954: 2 x 2,0 = 6,283.
        {6, 2.5, 2.76, 2.8, 9, 2, 2.0, 6.28},
        // d = 5,046 > 5; AWG 5 is 16,78 mm2, 4 is 21,15; 20 / 4,909 = 4,07 -> 5 strands
        // of a >= 4, D >= 2,257: 5 x 2,36 = 5 x 4,374 = 21,87.
        {20, 2.5, 5.05, std::nullopt, 4, 5, 2.36, 21.87},
        // d = 1,128; a(1,12) = 0,985 < 1 <= a(1,18) = 1,094; AWG 18 is 0,823 mm2, 17 is 1,038.
        {1, 2.5, 1.13, 1.18, 17, 1, 1.18, 1.09},
        // d = 8,740; AWG 1/0 is 53,49 mm2, 2/0 67,43; 60 / 4,909 = 12,2 -> 13 strands of
        // D >= 2,424: 13 x 2,5 = 63,81.
        {60, 2.5, 8.74, std::nullopt, -1, 13, 2.5, 63.81},
        // The thickest gauge: d = 2 sqrt(100/pi) = 11,284; AWG 3/0 is 85,03 mm2, 4/0 107,22;
        // 100 / 4,909 = 20,4 -> 21 strands of a >= 4,762, D >= 2,462: 21 x 2,5 = 103,08.
        {100, 2.5, 11.28, std::nullopt, -3, 21, 2.5, 103.08},
        // Beyond 4/0 (107,22 mm2) no AWG: d = 2 sqrt(110/pi) = 11,834; 110 / 4,909 = 22,4
        // -> 23 strands of a >= 4,783, D >= 2,468: 23 x 2,5 = 112,90.
        {110, 2.5, 11.83, std::nullopt, std::nullopt, 23, 2.5, 112.9},
        // A limit between sizes: 1,9 is the thickest (2,835 mm2), 20 / 2,835 = 7,05 -> 8
        // strands of a >= 2,5, D >= 1,784: 8 x 1,8 = 8 x 2,545 = 20,36.
        {20, 1.95, 5.05, std::nullopt, 4, 8, 1.8, 20.36},
    };
    for (const Expected &e : cases) {
        SCOPED_TRACE(testing::Message() << e.section << " mm2, strands up to " << e.maxStrand);
        const auto choice = chooseWire(e.section, {e.maxStrand, std::nullopt});
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->diameter, e.diameter);
        EXPECT_EQ(choice->standardDiameter, e.standard);
        EXPECT_EQ(choice->awg, e.awg);
        ASSERT_TRUE(choice->strands);
        EXPECT_EQ(choice->strands->count, e.strandCount);
        EXPECT_EQ(choice->strands->diameter, e.strandDiameter);
        EXPECT_EQ(choice->strands->area, e.strandArea);
        EXPECT_FALSE(choice->stripWidth);
    }
}

// A section exactly a wire's area is enough for that wire: the thinnest
// metric size, the thinnest gauge and, up to the strand limit, one strand.
TEST(ChooseWire, ASectionEqualToAWiresAreaTakesThatWire) {
    for (const double d : metricWireDiameters()) {
        SCOPED_TRACE(testing::Message() << d << " mm");
        const auto choice = chooseWire(roundWireArea(d), {2.5, std::nullopt});
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->standardDiameter, d);
        ASSERT_TRUE(choice->strands);
        if (d <= 2.5) {
            EXPECT_EQ(choice->strands->count, 1);
            EXPECT_EQ(choice->strands->diameter, d);
        }
    }
    for (int gauge = kThickestAwg; gauge <= kThinnestAwg; ++gauge) {
        const auto choice = chooseWire(roundWireArea(awgDiameter(gauge)), {2.5, std::nullopt});
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->awg, gauge) << awgName(gauge);
    }
}

TEST(ChooseWire, NoStrandsBelowTheThinnestSize) {
    const auto choice = chooseWire(6, {0.05, std::nullopt});
    ASSERT_TRUE(choice);
    EXPECT_FALSE(choice->strands);
    EXPECT_EQ(choice->standardDiameter, 2.8);
}

TEST(ChooseWire, StripWidthRoundsUpToHalfMillimetres) {
    struct Case {
        std::int16_t section;
        double thickness;
        double width;
    } const cases[] = {
        {20, 2.0, 10.0}, // exactly 10
        {7, 2.0, 3.5},   // exactly 3,5
        {20, 3.0, 7.0},  // 6,67
        {6, 1.5, 4.0},   // exactly 4
        {20, 1.6, 12.5}, // exactly 12,5
        {21, 0.7, 30.0}, // exactly 30, though 21 / 0.7 is 30.000000000000004 in binary
        {6, 100.0, 0.5}, // 0,06
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " mm2, " << c.thickness << " mm");
        const auto choice = chooseWire(c.section, {2.5, c.thickness});
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->stripWidth, c.width);
    }
}

// The wire is chosen for the section the current needs, not for the whole
// mm2 the window shows: at 380 V that is 3,47 mm2, and 3 mm2 would get a
// 2,00 mm wire run at 8,84 A/mm2.
TEST(ChooseWire, FromTheExactSectionOfTheDesign) {
    struct Case {
        const char *mains;
        double section; // 48,19277 / 8; 27,77778 / 8
        double diameter, standard;
        int awg, strandCount;
        double strandDiameter, strip;
    } const cases[] = {
        // a(2,65) = 5,52 < 6,024 <= a(2,8) = 6,16; AWG 10 is 5,26 mm2, 9 is 6,63; two
        // strands of a >= 3,012, D >= 1,958; 6,024 / 2 = 3,01 -> 3,5.
        {"220", 6.024, 2.77, 2.8, 9, 2, 2.0, 3.5},
        // N1 = 144, I1 = 160 x 25 / 144: d = 2,103; a(2,0) = 3,14 < 3,472 <= a(2,12) = 3,53;
        // AWG 12 is 3,31 mm2, 11 is 4,17; 3,472 / 2 = 1,74 -> 2.
        {"380", 3.472, 2.10, 2.12, 11, 1, 2.12, 2.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mains);
        DesignInput input;
        input.mainsVoltage = c.mains;
        input.maxWeldCurrent = "160";
        RecordingHost host;
        const auto result = calculateDesign(input, host).result;
        ASSERT_TRUE(result);
        EXPECT_NEAR(result->windings.primarySection(), c.section, 0.0005);
        const auto choice = chooseWire(result->windings.primarySection(), {2.5, 2.0});
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->diameter, c.diameter);
        EXPECT_EQ(choice->standardDiameter, c.standard);
        EXPECT_EQ(choice->awg, c.awg);
        ASSERT_TRUE(choice->strands);
        EXPECT_EQ(choice->strands->count, c.strandCount);
        EXPECT_EQ(choice->strands->diameter, c.strandDiameter);
        EXPECT_EQ(choice->stripWidth, c.strip);
    }
}

TEST(ChooseWire, NothingForNoSection) {
    for (double section : {0.0, -0.5, -32768.0, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(chooseWire(section, {2.5, 2.0})) << section;
    }
}

} // namespace
} // namespace zolvan::calculator
