/*
 * Checks wireWindowView's strings for a 160 A design, on a rod core or a toroid, as the boxes are
 * typed. It also checks that MainWindowModel keeps the last completed run's windings for the
 * window. typed() fills the window, fill limit, strip and strand boxes; rated() adds ПВ and the
 * two densities to a 60 × 60 window. The table tests name each case for SCOPED_TRACE and compare
 * every shown string exactly, including words such as "ошибка" and "нет данных".
 */
#include "calculator/core/main_window_model.h"
#include "calculator/core/recording_host.h"
#include "calculator/core/test_designs.h"
#include "calculator/core/wire_window_model.h"

#include <gtest/gtest.h>

namespace zolvan::calculator {
namespace {

// Core type 0 is the rod and 1 the toroid. Both windings take material 0, the one whose density is
// the copper box, and no core section is typed.
Windings designAt160(std::int16_t coreType = 0) {
    return windingsAt(
        "160",
        {.coreType = coreType, .primaryMaterial = 0, .secondaryMaterial = 0, .coreSection = ""});
}

// Unless given, the strip box is empty and the strand limit is 2,5 mm, so most cases show strands
// but no strip width.
TypedInputs typed(const char *width, const char *height, const char *diameter, const char *k,
                  const char *strip = "", const char *strand = "2,5") {
    return {.windowWidth = width,
            .windowHeight = height,
            .windowDiameter = diameter,
            .fillLimit = k,
            .stripThickness = strip,
            .maxStrand = strand};
}

TEST(WireWindowView, WorkedExampleInTheBoxes) {
    // A 60 × 60 window at fill 0,3 with a 2 mm strip. The primary's 6,024 mm² is 2,77 mm across
    // and 2,8 mm is the next metric size; 6,024 / 2 = 3,01 mm of strip rounds up to 3,5.
    const WireWindowView view = wireWindowView(designAt160(), typed("60", "60", "", "0,3", "2"));
    EXPECT_EQ(view.primary.section, "6,024");
    EXPECT_EQ(view.primary.diameter, "2,77");
    EXPECT_EQ(view.primary.standardDiameter, "2,8");
    EXPECT_EQ(view.primary.awg, "9");
    EXPECT_EQ(view.primary.strands, "2 × 2,0");
    EXPECT_EQ(view.primary.stripWidth, "3,5");
    // 20 mm2: d 5,046, thicker than 5 mm; AWG 4; 5 x 2,36; 20 / 2 = 10.
    EXPECT_EQ(view.secondary.section, "20");
    EXPECT_EQ(view.secondary.diameter, "5,05");
    EXPECT_EQ(view.secondary.standardDiameter, "толще 5 мм");
    EXPECT_EQ(view.secondary.awg, "4");
    EXPECT_EQ(view.secondary.strands, "5 × 2,36");
    EXPECT_EQ(view.secondary.stripWidth, "10,0");
    // 1000 mm² of copper fills 1000 / 3600 = 27,8 % of the window, and 1000 / 0,3 = 3333,3 shows
    // as 3334.
    EXPECT_EQ(view.copperArea, "1000,0");
    EXPECT_EQ(view.fill, "27,8");
    EXPECT_EQ(view.minimumArea, "3334");
    EXPECT_EQ(view.verdict, "Обмотки помещаются в окно");
    EXPECT_EQ(view.maximumCurrent, "172");
}

// One typed state of the boxes, with the strings expected from the window check and in the
// primary's strand and strip boxes.
struct Typed {
    const char *what;
    std::int16_t coreType;
    TypedInputs inputs;
    const char *fill, *minimumArea, *verdict, *maximumCurrent, *strands, *stripWidth;
};

// What the boxes show as the user types: a clear word, never a number, for
// what is missing or wrong, and the verdict says what to do.
TEST(WireWindowView, FollowsWhatIsTyped) {
    const char *fits = "Обмотки помещаются в окно";
    // A 30 × 30 = 900 mm² window holds 1000 mm² at 111,1 % and carries 43 A, a quarter of the 172
    // A that 3600 mm² carries. A fill limit of 0,05 asks for 1000 / 0,05 = 20000 mm². A wrong
    // width beats a missing height. A wrong strip or strand box leaves the verdict as it is, since
    // neither feeds the check. A strand limit of 0,09 mm is accepted as an entry but is thinner
    // than the thinnest 0,1 mm size, so no strands are chosen.
    const Typed cases[] = {
        {"fresh window", 0, TypedInputs{}, "нет данных", "3334", "Введите ширину и высоту окна",
         "нет данных", "2 × 2,0", "нет данных"},
        {"height still missing", 0, typed("60", "", "", "0,3"), "нет данных", "3334",
         "Введите ширину и высоту окна", "нет данных", "2 × 2,0", "нет данных"},
        {"too small", 0, typed("30", "30", "", "0,3"), "111,1", "3334",
         "Обмотки не помещаются: нужно окно не меньше 3334 мм²", "43", "2 × 2,0", "нет данных"},
        {"a lone comma", 0, typed(",", "60", "", "0,3"), "ошибка", "3334",
         "Ширина и высота окна — числа больше 0 и не больше 1000 мм", "ошибка", "2 × 2,0",
         "нет данных"},
        {"zero", 0, typed("0", "60", "", "0,3"), "ошибка", "3334",
         "Ширина и высота окна — числа больше 0 и не больше 1000 мм", "ошибка", "2 × 2,0",
         "нет данных"},
        {"wrong beats missing", 0, typed("", "1001", "", "0,3"), "ошибка", "3334",
         "Ширина и высота окна — числа больше 0 и не больше 1000 мм", "ошибка", "2 × 2,0",
         "нет данных"},
        {"k at its least", 0, typed("60", "60", "", "0,05"), "27,8", "20000",
         "Обмотки не помещаются: нужно окно не меньше 20000 мм²", "28", "2 × 2,0", "нет данных"},
        {"k too large", 0, typed("60", "60", "", "0,81"), "27,8", "ошибка",
         "Коэффициент заполнения — число от 0,05 до 0,8", "ошибка", "2 × 2,0", "нет данных"},
        {"k cleared", 0, typed("60", "60", "", ""), "27,8", "нет данных",
         "Введите коэффициент заполнения", "нет данных", "2 × 2,0", "нет данных"},
        // 6,024 in strands of at most 1 mm: 6,024 / 0,785 = 7,7 -> 8 x 1,0; 6,024 / 1,5 = 4,02.
        {"thin strands, a strip", 0, typed("60", "60", "", "0,3", "1,5", "1"), "27,8", "3334", fits,
         "172", "8 × 1,0", "4,5"},
        {"strand limit wrong", 0, typed("60", "60", "", "0,3", "0,009", ""), "27,8", "3334", fits,
         "172", "нет данных", "ошибка"},
        {"below the thinnest wire", 0, typed("60", "60", "", "0,3", "", "0,09"), "27,8", "3334",
         fits, "172", "нет", "нет данных"},
        // The toroid at 160 A: N1 = 117, N2 = 35, A = 2 x 160 x 35 / 8 = 1400; its hole
        // of 80 mm is 5026,5 mm2; 1400 / 0,3 = 4666,7; 1508 / 8,75 = 172,3.
        {"toroid", 1, typed("", "", "80", "0,3"), "27,9", "4667", fits, "172", "2 × 2,0",
         "нет данных"},
        {"toroid ignores the rod's boxes", 1, typed("60", "60", "", "0,3"), "нет данных", "4667",
         "Введите внутренний диаметр окна", "нет данных", "2 × 2,0", "нет данных"},
        {"toroid's diameter wrong", 1, typed("", "", "-80", "0,3"), "ошибка", "4667",
         "Диаметр окна — число больше 0 и не больше 1000 мм", "ошибка", "2 × 2,0", "нет данных"},
    };
    for (const Typed &c : cases) {
        SCOPED_TRACE(c.what);
        const WireWindowView view = wireWindowView(designAt160(c.coreType), c.inputs);
        EXPECT_EQ(view.fill, c.fill);
        EXPECT_EQ(view.minimumArea, c.minimumArea);
        EXPECT_EQ(view.verdict, c.verdict);
        EXPECT_EQ(view.maximumCurrent, c.maximumCurrent);
        EXPECT_EQ(view.primary.strands, c.strands);
        EXPECT_EQ(view.primary.stripWidth, c.stripWidth);
        // The wire itself needs nothing typed.
        EXPECT_EQ(view.primary.standardDiameter, "2,8");
    }
}

// A 60 × 60 window with the ПВ given; the copper and aluminium densities default to 4 and 2,5
// A/mm² and the fill limit to 0,3.
TypedInputs rated(const char *duty, const char *copper = "4", const char *aluminium = "2,5",
                  const char *k = "0,3") {
    TypedInputs inputs = typed("60", "60", "", k);
    inputs.duty = duty;
    inputs.copperDensity = copper;
    inputs.aluminiumDensity = aluminium;
    return inputs;
}

// The window's defaults at 160 A: today's wire, and how long it may weld.
TEST(WireWindowView, DutyAndCoreAtTheDefaults) {
    // At ПВ 25 and 4 A/mm² the secondary needs 160 × √0,25 / 4 = 20 mm², run at 160 / 20 = 8
    // A/mm². At 100 % the current falls to 160 × √0,25 = 80 A, at 60 % to 160 × √(0,25 / 0,6) =
    // 103 A, and 25 % of ten minutes is 2,5.
    const WireWindowView view = wireWindowView(designAt160(), rated("25"));
    EXPECT_EQ(view.primary.section, "6,024");
    EXPECT_EQ(view.secondary.section, "20");
    EXPECT_EQ(view.duty.primaryDensity, "8,0");
    EXPECT_EQ(view.duty.secondaryDensity, "8,0");
    EXPECT_EQ(view.duty.continuousCurrent, "80");
    EXPECT_EQ(view.duty.currentAt60, "103");
    EXPECT_EQ(view.duty.minutesInTen, "2,5");
    EXPECT_EQ(view.duty.equivalentPower, "5200");
    // The suggested 84,672 cm² is the design's own 160 A; the window takes 172.
    EXPECT_EQ(view.core, "Сердечник рассчитан на ток до 160 А: его ограничивает сечение");
    EXPECT_FALSE(view.verdictWarns);
    EXPECT_TRUE(view.picture.window);
    EXPECT_EQ(view.picture.fillLimit, 0.3);
}

// A typed rating and what follows from it; drawn says whether the picture shows a window.
struct RatedCase {
    const char *what;
    TypedInputs inputs;
    const char *section2, *copperArea, *fill, *maximumCurrent, *verdict;
    bool warns;
    const char *continuous, *core;
    bool drawn;
};

// ПВ and the densities as the user types them: what depends on one that is
// missing or wrong shows the word, and the verdict says what to type.
TEST(WireWindowView, FollowsTheTypedRating) {
    const char *bySection = "Сечение сердечника рассчитано на ток до 160 А";
    // At ПВ 40 the secondary needs 160 × √0,4 / 4 = 25,298 mm². The copper grows in step to 1000 ×
    // 25,298 / 20 = 1264,9 mm², which is 35,1 % of 3600. The window then carries 172 × 20 / 25,298
    // = 136 A, so it limits the core below its section's 160 A, and continuous welding gets 160 ×
    // √0,4 = 101 A.
    const RatedCase cases[] = {
        {"ПВ 40", rated("40"), "25,298", "1264,9", "35,1", "136",
         "Обмотки не помещаются: нужно окно не меньше 4217 мм²", true, "101",
         "Сердечник рассчитан на ток до 136 А: его ограничивает окно", true},
        {"ПВ cleared", rated(""), "нет данных", "нет данных", "нет данных", "нет данных",
         "Введите ПВ (%)", false, "нет данных", bySection, false},
        {"ПВ below 5", rated("4,9"), "ошибка", "ошибка", "ошибка", "ошибка",
         "ПВ — число от 5 до 100 %", false, "ошибка", bySection, false},
        {"ПВ above 100", rated("101"), "ошибка", "ошибка", "ошибка", "ошибка",
         "ПВ — число от 5 до 100 %", false, "ошибка", bySection, false},
        {"copper's density wrong", rated("25", "10,5"), "ошибка", "ошибка", "ошибка", "ошибка",
         "Плотность тока меди — число от 1 до 10 А/мм²", false, "80", bySection, false},
        {"copper's density missing", rated("25", ""), "нет данных", "нет данных", "нет данных",
         "нет данных", "Введите плотность тока меди", false, "80", bySection, false},
        // No winding is aluminium: every figure stands, the verdict asks.
        {"aluminium's density wrong", rated("25", "4", "0,9"), "20", "1000,0", "27,8", "172",
         "Плотность тока алюминия — число от 1 до 10 А/мм²", false, "80",
         "Сердечник рассчитан на ток до 160 А: его ограничивает сечение", true},
        // The verdict that asks is not the red one of a window too small.
        {"aluminium's density wrong at ПВ 40", rated("40", "4", "0,9"), "25,298", "1264,9", "35,1",
         "136", "Плотность тока алюминия — число от 1 до 10 А/мм²", false, "101",
         "Сердечник рассчитан на ток до 136 А: его ограничивает окно", true},
        // Denser copper: 160 x 0,5 / 8 = 10 mm².
        {"copper at 8 A/mm²", rated("25", "8"), "10", "500,0", "13,9", "345",
         "Обмотки помещаются в окно", false, "80",
         "Сердечник рассчитан на ток до 160 А: его ограничивает сечение", true},
        {"the fill limit wrong", rated("40", "4", "2,5", "0,9"), "25,298", "1264,9", "35,1",
         "ошибка", "Коэффициент заполнения — число от 0,05 до 0,8", false, "101", bySection, true},
    };
    for (const RatedCase &c : cases) {
        SCOPED_TRACE(c.what);
        const WireWindowView view = wireWindowView(designAt160(), c.inputs);
        EXPECT_EQ(view.secondary.section, c.section2);
        // When the section shows a word, every other box of that winding shows the same word.
        if (std::string(c.section2) == kWrongWord || std::string(c.section2) == kMissingWord) {
            EXPECT_EQ(view.secondary.standardDiameter, c.section2) << "every box of the winding";
        }
        EXPECT_EQ(view.copperArea, c.copperArea);
        EXPECT_EQ(view.fill, c.fill);
        EXPECT_EQ(view.maximumCurrent, c.maximumCurrent);
        EXPECT_EQ(view.verdict, c.verdict);
        EXPECT_EQ(view.verdictWarns, c.warns);
        // The continuous current follows ПВ alone, so a wrong or missing copper density still
        // leaves its 80 A.
        EXPECT_EQ(view.duty.continuousCurrent, c.continuous);
        EXPECT_EQ(view.core, c.core);
        // Without a drawn window the picture carries the verdict in words. A wrong fill limit
        // still draws the copper, and since no check ran, the core's limit stays that of the
        // section.
        EXPECT_EQ(view.picture.window.has_value(), c.drawn);
        if (!c.drawn) {
            EXPECT_EQ(view.picture.words, c.verdict);
        }
    }
}

// The picture says what to type until the window's size is there; a wrong
// fill limit leaves the copper drawn without its outline.
TEST(WireWindowView, PictureFollowsTheWindowBoxes) {
    // An empty form asks for width and height on a rod and for the diameter on a toroid. With the
    // window typed but no fill limit, the copper is drawn with a share for the primary but no
    // limit line.
    const WireWindowView fresh = wireWindowView(designAt160(), TypedInputs{});
    EXPECT_FALSE(fresh.picture.window);
    EXPECT_EQ(fresh.picture.words, "Введите ширину и высоту окна");
    const WireWindowView toroid = wireWindowView(designAt160(1), TypedInputs{});
    EXPECT_EQ(toroid.picture.words, "Введите внутренний диаметр окна");
    const WireWindowView noLimit = wireWindowView(designAt160(), typed("60", "60", "", ""));
    ASSERT_TRUE(noLimit.picture.window);
    EXPECT_FALSE(noLimit.picture.fillLimit);
    EXPECT_GT(noLimit.picture.primaryShare, 0);
    EXPECT_EQ(noLimit.picture.words, "Введите коэффициент заполнения");
}

TEST(WireWindowView, LabelFollowsTheCoreType) {
    EXPECT_EQ(windowSizeLabel(CoreType::Rod), "Ширина окна (мм)");
    // Only the toroid gets the diameter label; a core type made from code -1 gets the width label,
    // as the rod does.
    EXPECT_EQ(windowSizeLabel(coreTypeOf(-1)), "Ширина окна (мм)");
    EXPECT_EQ(windowSizeLabel(CoreType::Toroid), "Внутренний диаметр (мм)");
}

TEST(WireWindowView, NoWireAndNoCheckForWindingsWithoutCopper) {
    // The secondary section is -3,75 mm², so chooseWire refuses it and its other boxes show "нет".
    // Even with every box typed, the check stops at the missing copper.
    const WireWindowView view =
        wireWindowView(windingsWithoutCopper(), {"60", "60", "", "0,3", "2", "2,5"});
    EXPECT_EQ(view.secondary.section, "-3,75");
    EXPECT_EQ(view.secondary.standardDiameter, "нет");
    EXPECT_EQ(view.copperArea, "нет");
    EXPECT_EQ(view.verdict, "Нет обмоток для проверки: ток сварки не больше 0");
}

// The menu item opens the window from the first completed run on, and the
// window keeps that run's windings through later runs that stop or fail.
TEST(MainWindowModel, WireWindowFollowsTheLastCompletedRun) {
    MainWindowModel model;
    EXPECT_FALSE(model.designWindowsEnabled());
    // Each run types the current and induction with no core section, then applies the result to
    // the model whatever it is.
    const auto run = [&](const char *current, const char *induction) {
        model.input.maxWeldCurrent = current;
        model.input.coreSection = "";
        model.input.maxInduction = induction;
        RecordingHost host;
        model.apply(calculateDesign(model.input, host));
    };
    // An induction of 0,0 fails the run, so no design window opens yet.
    run("160", "0,0"); // fails
    EXPECT_FALSE(model.designWindowsEnabled());
    run("160", "1,42");
    ASSERT_TRUE(model.designWindowsEnabled());
    EXPECT_EQ(model.lastDesign->secondaryCurrent, 160);
    // A failed run and a refused 20 A run leave the 160 A windings in place; the next completed
    // run, at 120 A, replaces them.
    run("120", "0,0");
    run("20", "1,9"); // refused
    ASSERT_TRUE(model.designWindowsEnabled());
    EXPECT_EQ(model.lastDesign->secondaryCurrent, 160);
    run("120", "1,42");
    EXPECT_EQ(model.lastDesign->secondaryCurrent, 120);
}

} // namespace
} // namespace zolvan::calculator
