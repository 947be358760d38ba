/*
 * Tests the regulation window's model through fillChokeRange, regulationView and proposeTaps, each
 * on windings from a real design run made by windingsAt, so every expected figure follows from
 * that run. regulationView's columns are lines joined by "\r\n", with one line for each row. A
 * warnings column keeps an empty line for a row without warnings, so its lines match the rows.
 * Table-driven cases stream their name or inputs into each failure message so the failing case can
 * be told apart.
 */
#include "calculator/core/regulation_window_model.h"
#include "calculator/core/test_designs.h"

#include <gtest/gtest.h>

#include <tuple>

namespace zolvan::calculator {
namespace {

// Builds the inputs the way the window does when it opens: the tap texts as given, the saturation
// text left at TypedInputs' default, and the current range filled from the design.
TypedInputs inputsFor(const Windings &w, std::array<std::string, kMostTaps> taps) {
    TypedInputs inputs;
    inputs.taps = std::move(taps);
    fillChokeRange(w, inputs);
    return inputs;
}

TEST(RegulationView, WorkedExampleAtTheDefaults) {
    const Windings w = windingsAt("160");
    // Empty boxes are skipped. The full winding's 83 turns lead the column, followed by the typed
    // taps in the order they were typed.
    const TypedInputs inputs = inputsFor(w, {"76", "", "70", "66", ""});
    // The 160 A design's own range runs down from 160 to 64 in steps of 20.
    EXPECT_EQ(inputs.chokeFrom, "160");
    EXPECT_EQ(inputs.chokeTo, "64");
    EXPECT_EQ(inputs.chokeStep, "20");

    const RegulationView view = regulationView(w, inputs);
    EXPECT_EQ(view.taps.turns, "83\r\n76\r\n70\r\n66");
    // Fewer turns give more volts and more induction. The 66-turn tap is the only row above both
    // 80 V and 1,7 Т.
    EXPECT_EQ(view.taps.voltage, "66,3\r\n72,4\r\n78,6\r\n83,3");
    EXPECT_EQ(view.taps.induction, "1,43\r\n1,56\r\n1,69\r\n1,79");
    // The 1,7 Тл in the warning is the default saturation limit, since inputsFor leaves that box
    // untouched. The 70-turn row (78,6 V, 1,69 Т) stays under both limits.
    EXPECT_EQ(view.taps.warnings, "\r\n\r\n\r\nнапряжение выше 80 В, индукция выше 1,7 Тл");
    EXPECT_EQ(view.tapNote, "");
    // U0 is the full winding's voltage, the first row of the voltage column.
    EXPECT_EQ(view.openCircuitVoltage, "Напряжение холостого хода U0: 66,3 В");
    // 160 stepping by 20 stops at 80, because the next value, 60, would fall below 64.
    EXPECT_EQ(view.choke.current, "160\r\n140\r\n120\r\n100\r\n80");
    EXPECT_EQ(view.choke.electrode, "4 и 5\r\n4\r\n3 и 4\r\n3\r\n2");
    EXPECT_EQ(view.choke.arcVoltage, "26,4\r\n25,6\r\n24,8\r\n24,0\r\n23,2");
    // Only the leading digits of the first row are checked for reactance and inductance.
    EXPECT_EQ(view.choke.reactance.substr(0, 5), "0,380");
    EXPECT_EQ(view.choke.inductance.substr(0, 4), "1,21");
    // Five rows without warnings give four bare separators.
    EXPECT_EQ(view.choke.warnings, "\r\n\r\n\r\n\r\n");
    EXPECT_EQ(view.chokeNote, "");
}

// Every case leaves the range boxes empty, so only the tap boxes and the saturation box shape the
// tap column and its note.
TEST(RegulationView, WordsForWhatIsOutsideOrWrong) {
    const Windings w = windingsAt("160");
    const struct {
        const char *name;
        TypedInputs inputs;
        const char *turns;
        const char *warnings;
        const char *note;
    } cases[] = {
        {"outside the winding",
         {.saturation = "1,7",
          .taps = {"84", "25"},
          .chokeFrom = "",
          .chokeTo = "",
          .chokeStep = ""},
         "83\r\n84\r\n25",
         "\r\nвне обмотки\r\nвне обмотки",
         ""},
        {"a limit of its own",
         {.saturation = "1,55", .taps = {"76"}, .chokeFrom = "", .chokeTo = "", .chokeStep = ""},
         "83\r\n76",
         "\r\nиндукция выше 1,55 Тл",
         ""},
        // A wrong box is named and left out; the first wrong one.
        {"wrong taps",
         {.saturation = "1,7",
          .taps = {"76", "70,5", "0", "", "x"},
          .chokeFrom = "",
          .chokeTo = "",
          .chokeStep = ""},
         "83\r\n76",
         "\r\n",
         "Отвод 2 — целое число витков от 1 до 32767"},
        // A tap is a whole number of turns as the calculation counts them.
        {"the most turns",
         {.saturation = "1,7",
          .taps = {"32767", "32768", "76,0"},
          .chokeFrom = "",
          .chokeTo = "",
          .chokeStep = ""},
         "83\r\n32767\r\n76",
         "\r\nвне обмотки\r\n",
         "Отвод 2 — целое число витков от 1 до 32767"},
        // Without a limit the rows are judged for their voltage alone.
        {"no limit",
         {.saturation = "", .taps = {"66"}, .chokeFrom = "", .chokeTo = "", .chokeStep = ""},
         "83\r\n66",
         "\r\nнапряжение выше 80 В",
         "Введите индукцию насыщения"},
        {"a wrong limit",
         {.saturation = "2,1", .taps = {"66"}, .chokeFrom = "", .chokeTo = "", .chokeStep = ""},
         "83\r\n66",
         "\r\nнапряжение выше 80 В",
         "Индукция насыщения — число от 1 до 2 Тл"},
    };
    // The unset range boxes do not affect the tap columns checked here.
    for (const auto &c : cases) {
        const RegulationView view = regulationView(w, c.inputs);
        EXPECT_EQ(view.taps.turns, c.turns) << c.name;
        EXPECT_EQ(view.taps.warnings, c.warnings) << c.name;
        EXPECT_EQ(view.tapNote, c.note) << c.name;
    }
}

// A tap box takes whole turns from 1 to 32767, the most a winding has. With
// a winding of 32767 turns the greatest is its full winding, with figures; a
// single turn is below the secondary's 25. A wrong box is left out and named.
TEST(RegulationView, TapBoxesTakeOneTo32767Turns) {
    Windings w = windingsAt("160");
    // The full winding is set to 32767 turns, the most a tap box accepts, so a tap can equal it at
    // the upper bound.
    w.primaryTurns = 32767;
    const struct {
        const char *tap;
        const char *turns;
        const char *voltage;
        const char *warnings;
        const char *note;
    } cases[] = {
        {"1", "32767\r\n1", "0,2\r\n—", "\r\nвне обмотки", ""},
        {"32767", "32767\r\n32767", "0,2\r\n0,2", "\r\n", ""},
        {"0", "32767", "0,2", "", "Отвод 1 — целое число витков от 1 до 32767"},
        {"32768", "32767", "0,2", "", "Отвод 1 — целое число витков от 1 до 32767"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tap);
        // Only the tap box is set. A single turn is at or below the secondary's 25, so it is
        // outside the winding and shows "—" for its voltage.
        TypedInputs inputs;
        inputs.taps = {c.tap};
        const RegulationView view = regulationView(w, inputs);
        EXPECT_EQ(view.taps.turns, c.turns);
        EXPECT_EQ(view.taps.voltage, c.voltage);
        EXPECT_EQ(view.taps.warnings, c.warnings);
        EXPECT_EQ(view.tapNote, c.note);
    }
}

// The range may run downward (300 to 200) or upward (10 to 200), and currents may be fractional.
// Twenty currents exceed the kChokeRows rows the window shows, so only the first ten appear with a
// note. Two hundred currents exceed the limit of 100, and nothing is shown.
TEST(RegulationView, TheCurrentsTheirRangeGivesOrWhatIsWrongWithIt) {
    Windings w = windingsAt("160");
    w.mainsVoltage = 100; // U0 = 100 x 25 / 83 = 30,1 V: no arc at 300 A (32 V)
    const struct {
        const char *from, *to, *step;
        const char *currents;
        const char *electrode;
        const char *reactance;
        const char *warnings;
        const char *note;
    } cases[] = {
        // Each row has its electrode, also one without an arc.
        {"300", "200", "100", "300\r\n200", "≈ 7,5–10,0\r\n5", "—\r\n0,056",
         "дуга не горит: U0 не выше напряжения дуги\r\n", ""},
        {"1", "1,2", "0,1", "1\r\n1,1\r\n1,2", "≈ 0,0–0,0\r\n≈ 0,0–0,0\r\n≈ 0,0–0,0",
         "22,486\r\n20,439\r\n18,733", "\r\n\r\n", ""},
        {"10", "200", "10", "10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n70\r\n80\r\n90\r\n100",
         "≈ 0,3–0,3\r\n≈ 0,5–0,7\r\n≈ 0,8–1,0\r\n≈ 1,0–1,3\r\n≈ 1,3–1,7\r\n2\r\n"
         "2\r\n2\r\n3\r\n3",
         nullptr, nullptr, "Показаны первые 10 токов из 20: увеличьте шаг"},
        {"1", "200", "1", "", "", "", "", "Не больше 100 токов: увеличьте шаг"},
        {"160", "", "20", "", "", "", "", "Введите токи: от, до и шаг"},
        {"160", "0", "20", "", "", "", "",
         "Токи — числа больше 0 и не больше 32767 А, шаг — больше 0"},
        {"160", "60", "-20", "", "", "", "",
         "Токи — числа больше 0 и не больше 32767 А, шаг — больше 0"},
    };
    for (const auto &c : cases) {
        TypedInputs inputs;
        inputs.chokeFrom = c.from;
        inputs.chokeTo = c.to;
        inputs.chokeStep = c.step;
        const RegulationView view = regulationView(w, inputs);
        EXPECT_EQ(view.choke.current, c.currents) << c.from << ":" << c.to << ":" << c.step;
        EXPECT_EQ(view.choke.electrode, c.electrode) << c.from;
        // A null reactance skips the reactance and warnings checks for the ten-of-twenty case.
        if (c.reactance) {
            EXPECT_EQ(view.choke.reactance, c.reactance) << c.from;
            EXPECT_EQ(view.choke.warnings, c.warnings) << c.from;
        }
        EXPECT_EQ(view.chokeNote, c.note) << c.from;
    }
}

// Each opening starts at the design's own range, which a design without a
// welding current does not have: the last design's range does not stay.
TEST(FillChokeRange, FollowsTheDesign) {
    // The same inputs are reused, so the second call must overwrite the range left by the 100 A
    // design.
    TypedInputs inputs;
    fillChokeRange(windingsAt("100"), inputs);
    EXPECT_EQ(std::tie(inputs.chokeFrom, inputs.chokeTo, inputs.chokeStep),
              std::tie("100", "40", "20"));
    fillChokeRange(windingsWithoutCopper(), inputs);
    // An empty concatenation shows that all three range boxes are empty.
    EXPECT_EQ(inputs.chokeFrom + inputs.chokeTo + inputs.chokeStep, "");
}

// Every case starts with the boxes at "1" to "5". A proposal replaces all five boxes, which is why
// the first case expects an empty fifth box. A missing limit ("") or a wrong one ("3") gives no
// proposal, so the boxes stay as they are. With a limit of 1,43, the full winding's own induction,
// removing any turn raises the induction above the limit.
TEST(ProposeTaps, FillsTheBoxesOrSaysWhyNot) {
    const Windings w = windingsAt("160");
    const struct {
        const char *saturation;
        std::optional<std::array<std::string, kMostTaps>> taps;
        const char *note;
    } cases[] = {
        {"1,7", std::array<std::string, kMostTaps>{"80", "77", "74", "71", ""}, ""},
        {"1", std::array<std::string, kMostTaps>{},
         "Полная обмотка уже с предупреждением: отводов нет"},
        {"1,43", std::array<std::string, kMostTaps>{},
         "Ни одного витка нельзя снять без предупреждения"},
        {"", std::nullopt, ""},
        {"3", std::nullopt, ""},
    };
    for (const auto &c : cases) {
        TypedInputs inputs;
        inputs.saturation = c.saturation;
        inputs.taps = {"1", "2", "3", "4", "5"};
        const std::optional<TapProposal> proposal = proposeTaps(w, inputs);
        // The ASSERT ends the iteration before *c.taps is read when the case expects no proposal.
        ASSERT_EQ(proposal.has_value(), c.taps.has_value()) << c.saturation;
        if (proposal) {
            EXPECT_EQ(proposal->taps, *c.taps) << c.saturation;
            EXPECT_EQ(proposal->note, c.note) << c.saturation;
        }
    }
}

} // namespace
} // namespace zolvan::calculator
