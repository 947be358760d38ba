/*
 * Tests windingWindowView against worked designs, and against what the boxes show while they are
 * empty or wrong. designAt160 and salvagedCore build Windings through windingsAt. rodWindow,
 * testWinding, with and toroid build TypedInputs with only the boxes under test set. The build and
 * test-winding tests are tables of rows run in a loop under SCOPED_TRACE, so a failure names its
 * row. Both the rod and the toroid core types are covered, and a design without copper checks that
 * nothing is built.
 */
#include "calculator/core/test_designs.h"
#include "calculator/core/winding_window_model.h"

#include <gtest/gtest.h>

namespace zolvan::calculator {
namespace {

// With an empty coreSection the square leg comes out at 92,0 mm, as the first test checks;
// secondaryMaterial 1 gives the aluminium secondary.
Windings designAt160(std::int16_t coreType = 0, std::int16_t secondaryMaterial = 0) {
    return windingsAt("160", {.coreType = coreType,
                              .primaryMaterial = 0,
                              .secondaryMaterial = secondaryMaterial,
                              .coreSection = ""});
}

// Sets only the window; every other box keeps TypedInputs' default text. That default is not empty
// for the reserve or the fill limit, since the rows that clear those boxes change the result.
TypedInputs rodWindow(const char *width, const char *height) {
    TypedInputs inputs;
    inputs.windowWidth = width;
    inputs.windowHeight = height;
    return inputs;
}

// Fields in the order of BuiltWindingView, so each brace list reads like the view.
struct BuiltTexts {
    const char *length, *lengthToBuy, *mass, *massToBuy, *resistance, *resistanceHot, *loss;
};

// Uses EXPECT rather than ASSERT, so every differing field of a winding is reported.
void expectBuilt(const BuiltWindingView &view, const BuiltTexts &texts) {
    EXPECT_EQ(view.length, texts.length);
    EXPECT_EQ(view.lengthToBuy, texts.lengthToBuy);
    EXPECT_EQ(view.mass, texts.mass);
    EXPECT_EQ(view.massToBuy, texts.massToBuy);
    EXPECT_EQ(view.resistance, texts.resistance);
    EXPECT_EQ(view.resistanceHot, texts.resistanceHot);
    EXPECT_EQ(view.loss, texts.loss);
}

// The main window's defaults at 160 A, the square leg of 92,0 mm, the
// window's defaults, a 60 x 60 mm window.
TEST(WindingWindowView, WorkedExampleInCopper) {
    const Windings design = designAt160();
    EXPECT_EQ(squareLegText(design), "92,0");
    // No turn is typed, so the turn of 455 mm is estimated from the 60 x 60 mm window.
    const WindingWindowView view = windingWindowView(design, rodWindow("60", "60"));
    EXPECT_EQ(view.legBuild, "27,8");
    EXPECT_EQ(view.turnLength, "455");
    // lengthToBuy runs 10 % over length with the default reserve: 37,8 → 41,6 and 11,4 → 12,5.
    expectBuilt(view.primary, {"37,8", "41,6", "2,03", "2,23", "109,8", "133,9", "311"});
    expectBuilt(view.secondary, {"11,4", "12,5", "2,03", "2,23", "10,0", "12,2", "311"});
    EXPECT_EQ(view.windingsNote, "");
    EXPECT_EQ(view.copperLoss, "622");
    EXPECT_EQ(view.meanCopperLoss, "156");
    EXPECT_EQ(view.voltageDrop, "3,9");
    EXPECT_EQ(view.grossSection, "84,7");
    EXPECT_EQ(view.netSection, "80,4");
    EXPECT_EQ(view.path, "608");
    EXPECT_EQ(view.steelMass, "37,4");
    EXPECT_EQ(view.induction, "1,43");
    EXPECT_EQ(view.steelLoss, "92");
    EXPECT_EQ(view.arcPower, "4224");
    // The figures agree with arcPower / (arcPower + copperLoss + steelLoss): 4224 / (4224 + 622 +
    // 92) ≈ 0,855.
    EXPECT_EQ(view.efficiency, "85,5");
    EXPECT_EQ(view.meanHeat, "247");
    EXPECT_EQ(view.lossNote, "");

    TypedInputs typedTurn = rodWindow("60", "60");
    // A typed turn replaces the estimate of 455 mm and the metres grow with it, while legBuild,
    // which needs no turn, stays the same.
    typedTurn.turnLength = "480";
    const WindingWindowView measured = windingWindowView(design, typedTurn);
    EXPECT_EQ(measured.turnLength, "480");
    EXPECT_EQ(measured.legBuild, "27,8");
    EXPECT_EQ(measured.primary.length, "39,8");
    EXPECT_EQ(measured.primary.lengthToBuy, "43,8");
    EXPECT_EQ(measured.secondary.length, "12,0");
    EXPECT_EQ(measured.secondary.lengthToBuy, "13,2");
}

// The secondary of aluminium in an 80 x 80 mm window.
TEST(WindingWindowView, WorkedExampleWithAnAluminiumSecondary) {
    const WindingWindowView view = windingWindowView(designAt160(0, 1), rodWindow("80", "80"));
    // Against the copper design only the secondary's mass drops, from 2,03 to 0,98 kg; the bigger
    // window also lowers legBuild and the turn.
    EXPECT_EQ(view.legBuild, "27,1");
    EXPECT_EQ(view.turnLength, "453");
    expectBuilt(view.primary, {"37,6", "41,4", "2,02", "2,22", "109,3", "133,3", "310"});
    expectBuilt(view.secondary, {"11,3", "12,5", "0,98", "1,08", "9,9", "12,1", "310"});
    EXPECT_EQ(view.copperLoss, "619");
    EXPECT_EQ(view.meanCopperLoss, "155");
    EXPECT_EQ(view.voltageDrop, "3,9");
    EXPECT_EQ(view.path, "688");
    EXPECT_EQ(view.steelMass, "42,3");
    EXPECT_EQ(view.steelLoss, "104");
    EXPECT_EQ(view.efficiency, "85,4");
    EXPECT_EQ(view.meanHeat, "258");
}

// U1 220 V, U2 50 V, 120 A on a core of 40 cm²: N1 177, N2 40.
Windings salvagedCore() {
    return windingsAt("120", {.coreType = 0,
                              .primaryMaterial = 0,
                              .secondaryMaterial = 0,
                              .coreSection = "40",
                              .outputVoltage = "50"});
}

// saturation defaults to 1,7, so a limit is typed unless a row passes an empty one.
TypedInputs testWinding(const char *turns, const char *voltage, const char *mains,
                        const char *saturation = "1,7") {
    TypedInputs inputs;
    inputs.testTurns = turns;
    inputs.testVoltage = voltage;
    inputs.measuredMains = mains;
    inputs.saturation = saturation;
    return inputs;
}

// One row: its name, the typed boxes, then the expected strings in the order of the view's
// test-winding fields.
struct TestCase {
    const char *what;
    TypedInputs inputs;
    const char *voltsPerTurn, *primaryTurns, *induction;
    bool saturated;
    const char *secondaryTurns, *openCircuitVoltage, *moreTurns, *note;
};

// Ten test turns on the salvaged core: the worked example at 220 and 230 V
// of mains, the mains box left empty for the design's, and what the boxes
// say while they are missing or wrong.
TEST(WindingWindowView, TestWindingFollowsWhatIsTyped) {
    const Windings core = salvagedCore();
    // ASSERT stops the test here, since every expected string below rests on these turns.
    ASSERT_EQ(core.primaryTurns, 177);
    ASSERT_EQ(core.secondaryTurns, 40);
    EXPECT_EQ(designMainsText(core), "220");
    // moreTurns compares the test's winding II with the design's 40 turns: 76 − 40 = 36 and 34 −
    // 40 = −6.
    const char *more = "на 36 витков больше, чем в расчёте";
    const char *fewer = "на 6 витков меньше, чем в расчёте";
    // First row: 6,6 V over 10 turns is 0,660 V per turn. Then 220 / 0,660 ≈ 333 primary turns, 50
    // / 0,660 ≈ 76 secondary turns, and 76 x 0,660 ≈ 50,2 V open circuit. At 230 V measured, the
    // volts per turn scale to the design's 220 V: 0,660 x 220 / 230 ≈ 0,631. Missing and wrong
    // boxes show their state's word, and the note names the first such box in showTest's order.
    const TestCase cases[] = {
        {"at 220 V", testWinding("10", "6,6", "220"), "0,660", "333", "0,75", false, "76", "50,2",
         more, ""},
        {"the design's mains", testWinding("10", "6,6", ""), "0,660", "333", "0,75", false, "76",
         "50,2", more, ""},
        {"at 230 V", testWinding("10", "6,6", "230"), "0,631", "348", "0,72", false, "79", "49,9",
         "на 39 витков больше, чем в расчёте", ""},
        // Red above the limit of "Регулировка тока", unrounded: 1,7006 and
        // 1,6994 T both show as 1,70. Not judged without a limit.
        {"above the limit", testWinding("10", "14,92", "220"), "1,492", "147", "1,70", true, "34",
         "50,7", fewer, ""},
        {"below the limit", testWinding("10", "14,91", "220"), "1,491", "148", "1,70", false, "34",
         "50,7", fewer, ""},
        {"no limit", testWinding("10", "14,92", "220", ""), "1,492", "147", "1,70", false, "34",
         "50,7", fewer, "Введите индукцию насыщения (окно «Регулировка тока»)"},
        {"a wrong limit", testWinding("10", "14,92", "220", "0,75"), "1,492", "147", "1,70", false,
         "34", "50,7", fewer, "Индукция насыщения — число от 1 до 2 Тл (окно «Регулировка тока»)"},
        {"nothing typed", testWinding("", "", ""), "нет данных", "нет данных", "нет данных", false,
         "нет данных", "нет данных", "", "Введите число пробных витков"},
        {"no voltage", testWinding("10", "", ""), "нет данных", "нет данных", "нет данных", false,
         "нет данных", "нет данных", "", "Введите напряжение на пробных витках"},
        {"half a turn", testWinding("10,5", "6,6", ""), "ошибка", "ошибка", "ошибка", false,
         "ошибка", "ошибка", "", "Пробных витков — целое число витков от 1 до 1000"},
        {"no volts", testWinding("10", "0", ""), "ошибка", "ошибка", "ошибка", false, "ошибка",
         "ошибка", "", "Напряжение на пробных витках — число больше 0 и не больше 1000 В"},
        {"mains too low", testWinding("10", "6,6", "49"), "ошибка", "ошибка", "ошибка", false,
         "ошибка", "ошибка", "", "Напряжение сети при измерении — число от 50 до 1000 В"},
    };
    // SCOPED_TRACE adds the row's name to every failure inside the loop.
    for (const TestCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh view of the same core, so rows do not affect one another.
        const WindingWindowView view = windingWindowView(core, c.inputs);
        EXPECT_EQ(view.voltsPerTurn, c.voltsPerTurn);
        EXPECT_EQ(view.primaryTurns, c.primaryTurns);
        EXPECT_EQ(view.testInduction, c.induction);
        EXPECT_EQ(view.testSaturated, c.saturated);
        EXPECT_EQ(view.secondaryTurns, c.secondaryTurns);
        EXPECT_EQ(view.openCircuitVoltage, c.openCircuitVoltage);
        EXPECT_EQ(view.moreTurns, c.moreTurns);
        EXPECT_EQ(view.testNote, c.note);
    }
}

// One row checks figures that depend on different boxes: the turn, the leg build, the primary's
// metres and mass, the steel's section and loss, the efficiency, and both notes.
struct BuildCase {
    const char *what;
    std::int16_t coreType;
    TypedInputs inputs;
    const char *turnLength, *legBuild, *length, *lengthToBuy, *mass, *windingsNote;
    const char *grossSection, *steelLoss, *efficiency, *lossNote;
};

// Takes inputs by value and returns the changed copy, so calls nest to set two boxes without
// touching the base.
TypedInputs with(TypedInputs inputs, std::string TypedInputs::*field, const char *text) {
    inputs.*field = text;
    return inputs;
}

// The hole goes in windowDiameter, the outside in toroidDiameter and toroidHeight.
TypedInputs toroid(const char *d, const char *outer, const char *height) {
    TypedInputs inputs;
    inputs.windowDiameter = d;
    inputs.toroidDiameter = outer;
    inputs.toroidHeight = height;
    return inputs;
}

// What the boxes show as the user types: a word, never a number, where a
// figure depends on a box that is missing or wrong, and the notes say what
// to type or put right.
TEST(WindingWindowView, FiguresAndNotesFollowWhatIsTyped) {
    // A 60 x 60 mm window that most rod rows start from.
    const TypedInputs rod = rodWindow("60", "60");
    // A typed turn with no window: the metres can be worked out, the steel cannot.
    const TypedInputs turnOnly = with(TypedInputs{}, &TypedInputs::turnLength, "480");
    const char *none = "нет данных";
    const char *wrong = "ошибка";
    // The rows follow showBuild's orders. With a typed turn, a Missing window is never asked for
    // in the windings note, yet the loss note still asks for it because the steel needs it. A
    // Wrong box puts the wrong word in every figure that depends on it, and a Missing one puts the
    // missing word.
    const BuildCase cases[] = {
        {"fresh window", 0, TypedInputs{}, none, none, none, none, none,
         "Введите ширину и высоту окна или длину витка", none, none, none,
         "Введите ширину и высоту окна"},
        // The metres need only the turn; the steel needs the window.
        {"a typed turn alone", 0, turnOnly, "480", none, "39,8", "43,8", "2,14", "", none, none,
         none, "Введите ширину и высоту окна"},
        {"a turn too short", 0, with(rod, &TypedInputs::turnLength, "19,9"), wrong, "27,8", wrong,
         wrong, wrong, "Длина витка — число от 20 до 5000 мм", "84,7", "92", wrong, ""},
        {"no reserve", 0, with(rod, &TypedInputs::reserve, ""), "455", "27,8", "37,8", none, "2,03",
         "Введите запас провода (%)", "84,7", "92", "85,5", ""},
        {"no reserve at all", 0, with(rod, &TypedInputs::reserve, "0"), "455", "27,8", "37,8",
         "37,8", "2,03", "", "84,7", "92", "85,5", ""},
        // The estimate stands on the leg; a typed turn does not.
        {"a leg too thin", 0, with(rod, &TypedInputs::legWidth, "4,9"), wrong, wrong, wrong, wrong,
         wrong, "Ширина стержня и толщина набора — число от 5 до 500 мм", wrong, wrong, wrong,
         "Ширина стержня и толщина набора — число от 5 до 500 мм"},
        {"a thin leg and a typed turn", 0,
         with(with(rod, &TypedInputs::legWidth, "4,9"), &TypedInputs::turnLength, "480"), "480",
         "27,8", "39,8", "43,8", "2,14", "Ширина стержня и толщина набора — число от 5 до 500 мм",
         wrong, wrong, wrong, "Ширина стержня и толщина набора — число от 5 до 500 мм"},
        // 80 x 80 mm: 64,0 cm², 24 % below 84,672; the turn 320 + π x 27,78.
        {"a smaller leg", 0,
         with(with(rod, &TypedInputs::legWidth, "80"), &TypedInputs::stackThickness, "80"), "407",
         "27,8", "33,8", "37,2", "1,81", "", "64,0", "112", "86,3",
         "Сечение стали на 24 % меньше расчётного"},
        {"the window wrong", 0, with(rod, &TypedInputs::windowHeight, "0"), wrong, wrong, wrong,
         wrong, wrong, "Ширина и высота окна — числа больше 0 и не больше 1000 мм", wrong, wrong,
         wrong, "Ширина и высота окна — числа больше 0 и не больше 1000 мм"},
        {"the fill limit wrong", 0, with(rod, &TypedInputs::fillLimit, "0,81"), wrong, wrong, wrong,
         wrong, wrong, "Коэффициент заполнения — число от 0,05 до 0,8", "84,7", "92", wrong, ""},
        {"no fill limit, a typed turn", 0,
         with(with(rod, &TypedInputs::fillLimit, ""), &TypedInputs::turnLength, "480"), "480", none,
         "39,8", "43,8", "2,14", "Введите коэффициент заполнения", "84,7", "92", "85,0", ""},
        // The sections follow the rating: the metres of a typed turn do not.
        {"ПВ wrong", 0, with(turnOnly, &TypedInputs::duty, "101"), "480", wrong, "39,8", "43,8",
         wrong, "ПВ — число от 5 до 100 %", none, none, wrong, "Введите ширину и высоту окна"},
        {"copper's density missing", 0, with(rod, &TypedInputs::copperDensity, ""), none, none,
         none, none, none, "Введите плотность тока меди (окно «Провод и окно»)", "84,7", "92", none,
         ""},
        // No winding is aluminium: every figure stands, the note asks.
        {"aluminium's density wrong", 0, with(rod, &TypedInputs::aluminiumDensity, "0,9"), "455",
         "27,8", "37,8", "41,6", "2,03",
         "Плотность тока алюминия — число от 1 до 10 А/мм² (окно «Провод и окно»)", "84,7", "92",
         "85,5", ""},
        {"the steel's loss wrong", 0, with(rod, &TypedInputs::steelLoss, "0,4"), "455", "27,8",
         "37,8", "41,6", "2,03", "", "84,7", wrong, wrong,
         "Удельные потери стали — число от 0,5 до 10 Вт/кг"},
        {"a fresh toroid", 1, TypedInputs{}, none, none, none, none, none,
         "Введите внутренний диаметр окна или длину витка", none, none, none,
         "Введите внутренний диаметр окна"},
        {"a toroid's hole alone", 1, toroid("80", "", ""), none, none, none, none, none,
         "Введите наружный диаметр и высоту тора или длину витка", none, none, none,
         "Введите наружный диаметр и высоту тора"},
        {"a toroid no wider than its hole", 1, toroid("80", "80", "50"), wrong, wrong, wrong, wrong,
         wrong, "Наружный диаметр должен быть больше внутреннего", wrong, wrong, wrong,
         "Наружный диаметр должен быть больше внутреннего"},
        {"a toroid too wide", 1, toroid("80", "1001", "50"), wrong, wrong, wrong, wrong, wrong,
         "Наружный диаметр — число больше 0 и не больше 1000 мм", wrong, wrong, wrong,
         "Наружный диаметр — число больше 0 и не больше 1000 мм"},
        {"a toroid too low", 1, toroid("80", "200", "4"), wrong, wrong, wrong, wrong, wrong,
         "Высота тора — число от 5 до 500 мм", wrong, wrong, wrong,
         "Высота тора — число от 5 до 500 мм"},
        // h (D − d) / 2 = 30 cm², half the suggested 60,48; the turn 220 + π x 29,3 x 0,7.
        {"a toroid", 1, toroid("80", "200", "50"), "284", "29,3", "33,3", "36,6", "1,77", "",
         "30,0", "94", "86,9", "Сечение стали на 50 % меньше расчётного"},
    };
    for (const BuildCase &c : cases) {
        SCOPED_TRACE(c.what);
        // coreType 0 is the rod core and 1 the toroid.
        const WindingWindowView view = windingWindowView(designAt160(c.coreType), c.inputs);
        EXPECT_EQ(view.turnLength, c.turnLength);
        EXPECT_EQ(view.legBuild, c.legBuild);
        EXPECT_EQ(view.primary.length, c.length);
        EXPECT_EQ(view.primary.lengthToBuy, c.lengthToBuy);
        EXPECT_EQ(view.primary.mass, c.mass);
        EXPECT_EQ(view.windingsNote, c.windingsNote);
        EXPECT_EQ(view.grossSection, c.grossSection);
        EXPECT_EQ(view.steelLoss, c.steelLoss);
        EXPECT_EQ(view.efficiency, c.efficiency);
        EXPECT_EQ(view.lossNote, c.lossNote);
        // What needs nothing typed.
        EXPECT_EQ(view.voltsPerTurn, "нет данных");
    }
}

// An empty leg box is the design's square leg, unrounded: on 40 cm² its
// side is 63,2456 mm, which the box shows as 63,2; typed, that is 39,9 cm².
TEST(WindingWindowView, AnEmptyLegIsTheSquareLegUnrounded) {
    const Windings core = salvagedCore();
    EXPECT_EQ(squareLegText(core), "63,2");
    const TypedInputs byDefault = rodWindow("60", "60");
    // 63,2456² ≈ 4000 mm² = 40,0 cm², while 63,2² = 3994,24 mm² shows as 39,9 cm².
    EXPECT_EQ(windingWindowView(core, byDefault).grossSection, "40,0");
    TypedInputs typed = byDefault;
    typed.legWidth = typed.stackThickness = "63,2";
    EXPECT_EQ(windingWindowView(core, typed).grossSection, "39,9");
}

TEST(WindingWindowView, NothingIsBuiltOfWindingsWithoutCopper) {
    const WindingWindowView view =
        windingWindowView(windingsWithoutCopper(), rodWindow("60", "60"));
    // Even with a window typed, the steel figures show the no-windings word too, because showBuild
    // stops before the window is read.
    EXPECT_EQ(view.turnLength, "нет");
    EXPECT_EQ(view.primary.length, "нет");
    EXPECT_EQ(view.secondary.loss, "нет");
    EXPECT_EQ(view.grossSection, "нет");
    EXPECT_EQ(view.efficiency, "нет");
    EXPECT_EQ(view.windingsNote, "Нет обмоток для расчёта: ток сварки не больше 0");
}

} // namespace
} // namespace zolvan::calculator
