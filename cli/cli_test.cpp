/*
 * Checks the zolvan-cli command line from end to end. parseOptions turns an argument list into
 * Options, whose optional blocks (wire, window, duty rating, core) are looked up with find<T>()
 * and are null when not asked for. runCli runs the whole program and captures the exit code, the
 * standard output, the error text and any prompts shown. Most expected values come from the worked
 * example at 160 A with default inputs, and the comments trace how they are derived. Text and CSV
 * print numbers with a decimal comma; JSON gives the calculation's results as strings and the
 * blocks' figures as JSON numbers.
 */
#include "cli/core_block.h"
#include "cli/duty_block.h"
#include "cli/options.h"
#include "cli/test_run.h"
#include "cli/window_block.h"
#include "cli/wire_block.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zolvan::cli {
namespace {

// Covers both option forms, "--name=value" and "--name value", mixed in one list, and checks that
// design fields not given keep their defaults.
TEST(CliOptions, BothFormsAndDefaults) {
    // The value after --output and --induction starts with a dash and is still taken as that
    // option's value, not as a new option.
    const Options o =
        parseOptions({"--current=160", "--mains", "380", "--output=-5", "--induction", "-1,2",
                      "--core-type", "toroid", "--primary", "aluminium", "--yes"});
    // Design inputs are kept as the exact text given, with the comma and sign untouched, so they
    // are checked later by the calculation and not by the parser.
    EXPECT_EQ(o.input.maxWeldCurrent, "160");
    EXPECT_EQ(o.input.mainsVoltage, "380");
    EXPECT_EQ(o.input.outputVoltage, "-5");
    EXPECT_EQ(o.input.maxInduction, "-1,2");
    // No --core was given, so the section stays empty and the calculation proposes one itself, as
    // the "suggestion" in the JSON tests shows.
    EXPECT_EQ(o.input.coreSection, "");
    // "toroid" is stored as choice index 1 together with the text the calculation expects for it.
    EXPECT_EQ(o.input.coreType.index, 1);
    EXPECT_EQ(o.input.coreType.text, "Тор");
    EXPECT_EQ(o.input.primaryMaterial.index, 1);
    // Only --primary was given, so the secondary material keeps index 0.
    EXPECT_EQ(o.input.secondaryMaterial.index, 0);
    EXPECT_EQ(o.answers, Answers::Yes);
    // A plain number for --current gives a single run, so no sweep is set.
    EXPECT_FALSE(o.sweep);
}

// Each argument list must be rejected before any calculation runs. The cases are: no --current, a
// missing value, an unknown option or choice, --yes with --no, a flag given a value, --json with
// --csv, wire settings without --wire, and sweep forms that are malformed or cannot reach their
// end.
TEST(CliOptions, UsageErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--mains", "220"},
        {"--current"},
        {"--current", "160", "--bogus"},
        {"--current", "160", "--primary", "steel"},
        {"--current", "160", "--core-type=ring"},
        {"--current", "160", "--yes", "--no"},
        {"--current", "160", "--json=1"},
        {"--current", "100:250:0"},
        {"--current", "250:100:10"},
        {"--current", "100:250:-10"},
        {"--current", "100:250"},
        {"--current", "1,5:2:1"},
        {"--current", "a:b:c"},
        {"--current", "160", "--json", "--csv"},
        {"--current", "160", "--max-strand", "2"},
        {"--current", "160", "--strip-thickness", "2"},
        {"--current", "160", "--wire=1"},
        {"--current", "160", "--wire", "--max-strand", "2.5"},
        {"--current", "160", "--wire", "--max-strand", "0"},
        {"--current", "160", "--wire", "--strip-thickness", "-1"},
        {"--current", "160", "--wire", "--strip-thickness", "0,009"},
    };
    // For every bad list, usage errors exit with 64, write a "zolvan-cli: " message to the error
    // stream and print nothing on standard output.
    for (const auto &args : bad) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exit, kUsage) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("zolvan-cli: "), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
}

// --wire turns the wire block on. The strand limit defaults to 2.5 mm and the strip thickness is
// unset. Options may come before or after --wire, and their decimal commas are parsed into doubles
// here.
TEST(CliOptions, WireWithItsDefaults) {
    EXPECT_FALSE(parseOptions({"--current", "160"}).find<WireBlock>());
    const Options plain = parseOptions({"--current", "160", "--wire"});
    ASSERT_TRUE(plain.find<WireBlock>());
    EXPECT_EQ(plain.find<WireBlock>()->options.maxStrandDiameter, 2.5);
    EXPECT_FALSE(plain.find<WireBlock>()->options.stripThickness);
    const Options both = parseOptions(
        {"--strip-thickness=1,2", "--current", "160", "--max-strand", "1,8", "--wire"});
    ASSERT_TRUE(both.find<WireBlock>());
    EXPECT_EQ(both.find<WireBlock>()->options.maxStrandDiameter, 1.8);
    EXPECT_EQ(both.find<WireBlock>()->options.stripThickness, 1.2);
}

// A sweep "START:END:STEP" lists START, START+STEP and so on while the value has not passed END,
// so END appears only when the step lands on it.
TEST(CliOptions, SweepCurrents) {
    EXPECT_EQ(parseOptions({"--current", "100:130:10"}).sweep->currents(),
              (std::vector<long long>{100, 110, 120, 130}));
    // A negative step counts down: 30, then 15. The next value, 0, would pass 10, so the list
    // stops.
    EXPECT_EQ(parseOptions({"--current", "30:10:-15"}).sweep->currents(),
              (std::vector<long long>{30, 15}));
    // Start equal to end gives exactly one current, whatever the step's sign.
    EXPECT_EQ(parseOptions({"--current", "-5:-5:1"}).sweep->currents(),
              (std::vector<long long>{-5}));
}

// The design's options first, each block's in the list's order, the run's
// last; a name too long for the column stands above its help.
TEST(Cli, HelpListsEveryOptionInItsPlace) {
    // The unknown option makes the run fail even though --help is present.
    const CliRun r = runCli({"--help", "--bogus=1"}); // the first unknown option still counts
    EXPECT_EQ(r.exit, kUsage);
    const std::string help = runCli({"--help"}).out;
    // Each fragment is searched for from the previous match's position, so the loop checks the
    // order of the help lines as well as their presence.
    std::size_t last = 0;
    for (const char *line :
         {"  --current A        maximum welding current", "  --core S           core section",
          "  --core-type K      rod | toroid", "  --wire             also the wire",
          "  --strip-thickness T\n                     with --wire", "  --fill K ",
          "  --copper-density J\n  --aluminium-density J\n                     current",
          "  --build            also the windings as built", "  --steel-loss W ",
          "  --saturation T ", "  --test-winding N:U[@M]\n                     also",
          "  --choke A:B:S ", "  --yes | --no       answer OK",
          "  --help             this text\n\nOptions take"}) {
        // A fragment that holds a "\n" checks that a long option name is followed by its help on
        // the next line, indented to the help column.
        const std::size_t at = help.find(line, last);
        ASSERT_NE(at, std::string::npos) << line;
        last = at;
    }
}

// The JSON holds the status, the suggested core section, the focus field, the error code, the
// results as strings and every event the calculation raised.
TEST(Cli, JsonOfTheFirstWorkedExample) {
    const CliRun r = runCli({"--current", "160", "--json"});
    ASSERT_EQ(r.exit, kCompleted);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["status"], "Completed");
    // No --core was given, so the calculation proposes 84,672 cm2 and reports it as a
    // "coreSection" event.
    EXPECT_EQ(j["suggestion"], "84,672");
    EXPECT_EQ(j["focus"], nullptr);
    EXPECT_EQ(j["error"], nullptr);
    // primaryMaxCurrent is the secondary current scaled by the turns ratio: 160 × 25 / 83 =
    // 48,19277. secondaryWireSection is 160 / 8 = 20.
    EXPECT_EQ(j["results"], nlohmann::json::parse(R"({"overallPower": "10400",
        "requiredPower": "5600", "primaryTurns": "83", "secondaryTurns": "25",
        "primaryWireSection": "6", "secondaryWireSection": "20",
        "primaryMaxCurrent": "48,19277"})"));
    EXPECT_EQ(j["events"], nlohmann::json::parse(R"([{"kind": "coreSection", "text": "84,672",
        "caption": null, "icon": null, "answer": null}])"));
}

// An induction of zero makes the calculation fail with error 11. The exit code is 2, results are
// null, and the suggestion made before the failure is still reported.
TEST(Cli, JsonOfAFailure) {
    const CliRun r = runCli({"--current", "160", "--induction", "0,0", "--json"});
    EXPECT_EQ(r.exit, kFailed);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["status"], "Failed");
    EXPECT_EQ(j["error"], 11);
    EXPECT_EQ(j["suggestion"], "84,672");
    EXPECT_EQ(j["results"], nullptr);
    // The error appears as the second event, a message shown with the information icon, after the
    // coreSection event at index 0.
    EXPECT_EQ(j["events"][1], nlohmann::json::parse(R"({"kind": "message",
        "text": "Произошла ошибка: 11-Деление на ноль", "caption": null,
        "icon": "information", "answer": null})"));
}

// A question is answered by --yes as OK and by --no as Cancel. Without either flag and with no
// terminal it is answered Cancel; with a terminal the prompt is shown and the user's answer is
// used.
TEST(Cli, QuestionsFollowYesNoTerminalOrCancel) {
    // Output 47 V: OK and Cancel both stop; the focus tells which was given.
    EXPECT_EQ(nlohmann::json::parse(
                  runCli({"--current=160", "--output=47", "--json", "--yes"}).out)["focus"],
              "outputVoltage");
    EXPECT_EQ(nlohmann::json::parse(
                  runCli({"--current=160", "--output=47", "--json", "--no"}).out)["focus"],
              nullptr);
    // Without a terminal the question is answered Cancel.
    const CliRun silent = runCli({"--current=160", "--output=220", "--json"});
    EXPECT_EQ(silent.exit, kStopped);
    EXPECT_EQ(nlohmann::json::parse(silent.out)["events"][0]["answer"], false);
    // On a terminal it is asked, and its answer counts.
    const CliRun asked = runCli({"--current=160", "--output=220"}, true);
    // The true argument gives runCli a terminal, so the question text followed by "[OK/Отмена]" is
    // captured as the one prompt.
    ASSERT_EQ(asked.prompts.size(), 1u);
    EXPECT_EQ(asked.prompts[0], "Ошибка ввода!: Выходное напряжение больше или равно входному! "
                                "Продолжить? [OK/Отмена] ");
    EXPECT_EQ(asked.exit, kFailed); // U2 = U1 = 220 overflows I x U2
}

// Text output shows each event's text and then one labelled line per result, in a fixed order,
// with a decimal comma.
TEST(Cli, TextOutputShowsMessagesAndResults) {
    const CliRun r = runCli({"--current", "160"});
    EXPECT_EQ(r.exit, kCompleted);
    EXPECT_EQ(r.out, "Сечение сердечника трансф-тора (см2): 84,672\n"
                     "Габаритн. мощность трансф-тора (вт): 10400\n"
                     "Требуемая мощность тр-ра  (вт): 5600\n"
                     "Количество витков I обмотки: 83\n"
                     "Количество витков II обмотки: 25\n"
                     "Сечение провода  I обмотки (мм2): 6\n"
                     "Сечение провода II обмотки (мм2): 20\n"
                     "Максимальный ток I обмотки (A): 48,19277\n");
    // A toroid section too small for 25 A stops the run with exit code 1. The message is printed
    // on standard output and wraps onto a second line.
    const CliRun refused = runCli({"--current", "25", "--core-type", "toroid"});
    EXPECT_EQ(refused.exit, kStopped);
    EXPECT_NE(refused.out.find("Ошибка ввода!: Сечение сердечника слишком мало! Введите другое "
                               "значение или оставте поле пустым,\nпрограмма сама"),
              std::string::npos);
}

// A sweep prints one row per current. A stopped run fills only current and status, and values with
// a decimal comma are quoted so the comma is not read as a field separator.
TEST(Cli, SweepTableCsvAndJson) {
    const CliRun csv = runCli({"--current", "20:40:20", "--csv"});
    EXPECT_EQ(csv.exit, kCompleted);
    // Rows end with "\r\n", and the header lists the result fields in the same order as the text
    // output. At 40 A, 40 × 99 / 334 = 11,85629.
    EXPECT_EQ(csv.out,
              "current,status,error,overallPower,requiredPower,primaryTurns,secondaryTurns,"
              "primaryWireSection,secondaryWireSection,primaryMaxCurrent\r\n"
              "20,Stopped,,,,,,,,\r\n"
              "40,Completed,,2600,1400,334,99,1,5,\"11,85629\"\r\n");
    const CliRun table = runCli({"--current", "510:510:1"});
    // The text table shows 510 A failing with error code 6; the columns are aligned with spaces.
    EXPECT_NE(table.out.find("510  Failed      6"), std::string::npos) << table.out;
    // The JSON sweep is an array with one object per current, and each object names its current as
    // a string.
    const auto json = nlohmann::json::parse(runCli({"--current", "150:160:10", "--json"}).out);
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[1]["current"], "160");
    EXPECT_EQ(json[1]["results"]["primaryMaxCurrent"], "48,19277");
}

// 160 A with the defaults: 48,19277 / 8 = 6,024 and 160 / 8 = 20 mm2 (see the
// worked wire sections). A 2 mm strip: 6,024 / 2 = 3,01 -> 3,5 and 20 / 2 = 10 mm wide.
TEST(CliWire, TextOfTheFirstWorkedExample) {
    // With --wire the text output is the plain result followed by one block per winding. The block
    // gives the exact section, the round diameter, the standard diameter, the AWG gauge, a set of
    // parallel strands and, since --strip-thickness was given, the width of a strip.
    const CliRun r = runCli({"--current", "160", "--wire", "--strip-thickness", "2"});
    EXPECT_EQ(r.exit, kCompleted);
    EXPECT_EQ(r.out, runCli({"--current", "160"}).out +
                         "Провод I обмотки:\n"
                         "  сечение провода (мм2): 6,024\n"
                         "  диаметр круглого провода (мм): 2,77\n"
                         "  стандартный диаметр (мм): 2,8\n"
                         "  калибр AWG: 9\n"
                         "  в параллель, провода не толще 2,5 мм: 2 × 2 мм = 6,28 мм2\n"
                         "  шина толщиной 2 мм, ширина (мм): 3,5\n"
                         "Провод II обмотки:\n"
                         "  сечение провода (мм2): 20\n"
                         "  диаметр круглого провода (мм): 5,05\n"
                         "  стандартный диаметр (мм): нет, толще 5 мм\n"
                         "  калибр AWG: 4\n"
                         "  в параллель, провода не толще 2,5 мм: 5 × 2,36 мм = 21,87 мм2\n"
                         "  шина толщиной 2 мм, ширина (мм): 10\n");
}

// The JSON gets a "wire" object only when --wire is given. Here the strip width is null because no
// strip thickness was set, and the secondary has no standard diameter because it is thicker than 5
// mm.
TEST(CliWire, JsonAddsOnlyTheWireObject) {
    const auto plain = nlohmann::json::parse(runCli({"--current", "160", "--json"}).out);
    EXPECT_FALSE(plain.contains("wire"));
    auto j = nlohmann::json::parse(runCli({"--current", "160", "--json", "--wire"}).out);
    EXPECT_EQ(j["wire"], nlohmann::json::parse(R"({
        "primary": {"section": 6.024, "diameter": 2.77, "standardDiameter": 2.8, "awg": 9,
                    "strands": {"count": 2, "diameter": 2.0, "area": 6.28}, "stripWidth": null},
        "secondary": {"section": 20.0, "diameter": 5.05, "standardDiameter": null, "awg": 4,
                      "strands": {"count": 5, "diameter": 2.36, "area": 21.87},
                      "stripWidth": null}})"));
    // Once "wire" is removed the document must equal the plain run, so the wire block changes no
    // other field.
    j.erase("wire");
    EXPECT_EQ(j, plain);
}

// At 380 V the primary needs 27,77778 / 8 = 3,472 mm2, which the window shows as 3: a
// wire for 3 mm2 (2,00 mm, 3,14 mm2) would carry 8,84 A/mm2 instead of 8.
TEST(CliWire, ChosenForTheExactSectionNotTheWholeOne) {
    const auto j = nlohmann::json::parse(
        runCli({"--mains", "380", "--current", "160", "--json", "--wire"}).out);
    // The results field is rounded to a whole section, while the wire is chosen from the exact
    // section of 3,472.
    EXPECT_EQ(j["results"]["primaryWireSection"], "3");
    const auto primary = j["wire"]["primary"];
    EXPECT_EQ(primary["section"], 3.472);
    EXPECT_EQ(primary["diameter"], 2.1);
    EXPECT_EQ(primary["standardDiameter"], 2.12); // a(2,12) = 3,53 >= 3,472
    EXPECT_EQ(primary["awg"], 11);                // AWG 12 is 3,31 mm2
}

// Twice the copper's continuous density halves the section: 160 x 0,5 / 8 = 10 mm2.
TEST(CliWire, SizedAtTheRatingGiven) {
    // With the default duty of 25 % the copper is allowed 8 / 0,5 = 16 A/mm2 at the maximum
    // current. The primary needs 48,19277 / 16 = 3,012 mm2.
    const auto j = nlohmann::json::parse(
        runCli({"--current", "160", "--wire", "--copper-density", "8", "--json"}).out);
    EXPECT_EQ(j["wire"]["secondary"]["section"], 10.0);
    EXPECT_EQ(j["wire"]["primary"]["section"], 3.012);
}

TEST(CliWire, NoWireWithoutASection) {
    // Failed and stopped runs have no results to choose from.
    for (const auto &args :
         std::vector<std::vector<std::string>>{{"--current", "160", "--induction", "0,0"},
                                               {"--current", "25", "--core-type", "toroid"}}) {
        // Adding --wire to a failed or stopped run must leave the text unchanged and make the JSON
        // "wire" null.
        std::vector<std::string> wire = args;
        wire.push_back("--wire");
        EXPECT_EQ(runCli(wire).out, runCli(args).out);
        wire.push_back("--json");
        EXPECT_EQ(nlohmann::json::parse(runCli(wire).out)["wire"], nullptr);
    }
    // -30 A (pasted), core 50: sections -30 x 42 / 141 / 8 = -1,1 -> -1 and -30 / 8 -> -4.
    const std::vector<std::string> negative = {"--current", "-30",   "--core",
                                               "50",        "--yes", "--wire"};
    // When the calculation completes with negative sections, the text shows no wire block. The
    // JSON keeps a wire object whose two windings are null.
    EXPECT_EQ(runCli(negative).out.find("Провод"), std::string::npos);
    auto json = negative;
    json.push_back("--json");
    EXPECT_EQ(nlohmann::json::parse(runCli(json).out)["wire"],
              nlohmann::json::parse(R"({"primary": null, "secondary": null})"));
}

TEST(CliWire, SweepColumns) {
    // 40 A needs 11,85629 / 8 = 1,482 and 40 / 8 = 5 mm2. 1,482: d 1,374 -> 1,37,
    // a(1,32) = 1,368 < 1,482 <= a(1,4) = 1,539, AWG 16 is 1,309 mm2 and 15 is 1,65; a 1,5 mm
    // strip 1,482 / 1,5 = 0,99 -> 1. 5: d 2 sqrt(5/pi) = 2,523, a(2,5) = 4,909 < 5 <=
    // a(2,65) = 5,515, AWG 11 is 4,17 mm2 and 10 is 5,26; two strands of a >= 2,5,
    // D >= 1,784: 2 x 1,8 = 5,09; 5 / 1,5 = 3,33 -> 3,5.
    const CliRun csv =
        runCli({"--current", "20:40:20", "--csv", "--wire", "--strip-thickness=1,5"});
    // The wire columns follow the base columns, primary first and then secondary. A stopped row
    // leaves every one of them empty.
    EXPECT_EQ(csv.out,
              "current,status,error,overallPower,requiredPower,primaryTurns,secondaryTurns,"
              "primaryWireSection,secondaryWireSection,primaryMaxCurrent,"
              "primaryExactSection,primaryWireDiameter,primaryStandardDiameter,primaryAwg,"
              "primaryStrandCount,primaryStrandDiameter,primaryStrandArea,primaryStripWidth,"
              "secondaryExactSection,secondaryWireDiameter,secondaryStandardDiameter,"
              "secondaryAwg,secondaryStrandCount,secondaryStrandDiameter,secondaryStrandArea,"
              "secondaryStripWidth\r\n"
              "20,Stopped,,,,,,,,,,,,,,,,,,,,,,,,\r\n"
              "40,Completed,,2600,1400,334,99,1,5,\"11,85629\","
              "\"1,482\",\"1,37\",\"1,4\",15,1,\"1,4\",\"1,54\",1,"
              "5,\"2,52\",\"2,65\",10,2,\"1,8\",\"5,09\",\"3,5\"\r\n");
    // 60 mm2 of aluminium at 300 A needs AWG 2/0 (67,43 mm2; 1/0 is 53,49).
    const CliRun table = runCli({"--current", "300:300:1", "--secondary", "aluminium", "--wire"});
    // The table uses the same column names as the CSV. The AWG gauge of a large wire is written in
    // the "2/0" form.
    EXPECT_NE(table.out.find("  secondaryAwg  "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("  2/0  "), std::string::npos) << table.out;
    const auto json =
        nlohmann::json::parse(runCli({"--current", "20:40:20", "--json", "--wire"}).out);
    // Only completed rows get a wire object; the stopped 20 A row has null.
    EXPECT_EQ(json[0]["wire"], nullptr);
    EXPECT_EQ(json[1]["wire"]["primary"]["awg"], 15);
}

// --window "WIDTHxHEIGHT" accepts x, X or × with decimal commas and gives a rod window.
// --window-diameter gives a toroid window. The fill limit defaults to 0,3.
TEST(CliOptions, WindowForms) {
    EXPECT_FALSE(parseOptions({"--current", "160"}).find<WindowBlock>());
    // Each case gives the argument list, the window shape expected and the fill limit expected.
    // Shapes are compared by area and by variant index, since the shape is a variant.
    const struct {
        std::vector<std::string> args;
        calculator::CoreWindow shape;
        double fill;
    } cases[] = {
        {{"--current", "160", "--window", "60x60"}, calculator::RodWindow{60, 60}, 0.3},
        {{"--current", "160", "--window=60,5X40", "--fill", "0,05"},
         calculator::RodWindow{60.5, 40},
         0.05},
        {{"--current", "160", "--window", "60×1000", "--fill=0,8"},
         calculator::RodWindow{60, 1000},
         0.8},
        // The core type may come after the window.
        {{"--window-diameter", "80", "--current", "160", "--core-type", "toroid"},
         calculator::ToroidWindow{80},
         0.3},
    };
    // The toroid case lists --window-diameter before --core-type, so the window must be checked
    // against the core type only after all the options are read.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Options o = parseOptions(c.args);
        const WindowBlock *window = o.find<WindowBlock>();
        ASSERT_TRUE(window);
        EXPECT_EQ(calculator::windowArea(window->options.shape), calculator::windowArea(c.shape));
        EXPECT_EQ(window->options.shape.index(), c.shape.index());
        EXPECT_EQ(window->options.fillLimit, c.fill);
    }
}

// Each window error message must contain the text shown. The messages say whether the form, the
// number or the range is wrong, which core type the option belongs to, that the two window forms
// exclude each other, and that --fill needs a window.
TEST(CliOptions, WindowUsageErrorsSayWhatIsWrong) {
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--window", "60"}, "is not WIDTHxHEIGHT"},
        {{"--window", "60x"}, "is not a size in millimetres"},
        {{"--window", "60.5x60"}, "is not a size in millimetres (decimal comma: 60,5)"},
        {{"--window", "60x0"}, "60x0 mm is out of range (more than 0, at most 1000 mm)"},
        {{"--window", "60x1001"}, "out of range"},
        {{"--window", "-60x60"}, "out of range"},
        {{"--window-diameter", "80"}, "--window-diameter is a toroid's window"},
        {{"--core-type", "toroid", "--window", "60x60"}, "--window is a rod core's window"},
        {{"--core-type", "toroid", "--window-diameter", "0"}, "out of range"},
        {{"--core-type", "toroid", "--window-diameter", "80", "--window", "60x60"},
         "exclude each other"},
        {{"--fill", "0,3"}, "--fill needs --window or --window-diameter"},
        {{"--window", "60x60", "--fill", "0,81"}, "--fill: 0,81 is out of range (0,05 to 0,8)"},
        {{"--window", "60x60", "--fill", "0,049"}, "out of range"},
        {{"--window", "60x60", "--fill", "30%"}, "is not a number"},
    };
    // expectUsageError checks a usage failure whose message contains the given text.
    for (const auto &[args, message] : bad) {
        expectUsageError(args, message);
    }
}

// --duty, --copper-density and --aluminium-density each turn the duty block on. Values not given
// keep the defaults 25 %, 4 and 2,5 A/mm2. --core alone turns the core block on.
TEST(CliOptions, DutyRatingWithItsDefaultsAndBounds) {
    const Options plain = parseOptions({"--current", "160"});
    EXPECT_FALSE(plain.find<DutyBlock>());
    EXPECT_FALSE(plain.find<CoreBlock>());
    EXPECT_TRUE(parseOptions({"--current", "160", "--core", "60"}).find<CoreBlock>());
    // Each case lists the options added after "--current 160" and the duty and the two densities
    // expected.
    const struct {
        std::vector<std::string> args;
        double duty, copper, aluminium;
    } cases[] = {
        {{"--duty", "5"}, 5, 4, 2.5},
        {{"--duty=100"}, 100, 4, 2.5},
        {{"--copper-density", "1"}, 25, 1, 2.5},
        {{"--aluminium-density", "10"}, 25, 4, 10},
        {{"--duty", "37,5", "--copper-density", "3,5", "--aluminium-density=2"}, 37.5, 3.5, 2},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = {"--current", "160"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Options o = parseOptions(args);
        const DutyBlock *duty = o.find<DutyBlock>();
        ASSERT_TRUE(duty);
        EXPECT_EQ(duty->rating.duty, c.duty);
        EXPECT_EQ(duty->rating.copperDensity, c.copper);
        EXPECT_EQ(duty->rating.aluminiumDensity, c.aluminium);
    }
}

// Each bound is inclusive: duty 5 to 100 %, densities 1 to 10 A/mm2. Just past a bound is
// rejected, as are a missing value, an empty string, a lone comma and a decimal point.
TEST(CliOptions, DutyUsageErrorsNameTheOptionAndTheRange) {
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--duty", "4"}, "--duty: 4 is out of range (5 to 100 %)"},
        {{"--duty", "4,99"}, "--duty: 4,99 is out of range"},
        {{"--duty", "101"}, "--duty: 101 is out of range (5 to 100 %)"},
        {{"--duty", ","}, "--duty: \",\" is not a number (decimal comma: 37,5)"},
        {{"--duty", "25.5"}, "--duty: \"25.5\" is not a number"},
        {{"--duty"}, "--duty needs a value"},
        {{"--copper-density", "0,5"}, "--copper-density: 0,5 is out of range (1 to 10 A/mm2)"},
        {{"--copper-density", "10,01"}, "--copper-density: 10,01 is out of range"},
        {{"--copper-density", "8A"}, "--copper-density: \"8A\" is not a number"},
        {{"--aluminium-density", "0"}, "--aluminium-density: 0 is out of range"},
        {{"--aluminium-density", "11"}, "--aluminium-density: 11 is out of range (1 to 10 A/mm2)"},
        {{"--aluminium-density", ""}, "--aluminium-density: \"\" is not a number"},
    };
    // Each message names the option and repeats the value given, so the user can find it in a long
    // command.
    for (const auto &[args, message] : bad) {
        expectUsageError(args, message);
    }
}

// The window's defaults at 160 A: A = 83 x 48,19277 / 8 + 25 x 20 = 1000,0 mm2.
TEST(CliWindow, JsonOfTheWorkedExampleAndItsToroid) {
    // The rod window defaults at 160 A: a fill of 1000 / 3600 = 27,8 %, and a minimum area of 1000
    // / 0,3 = 3333,3, rounded up to 3334. The maximum current is 0,3 × 3600 / (25 × 2 / 8) =
    // 172,8, shown as 172.
    const auto rod =
        nlohmann::json::parse(runCli({"--current", "160", "--window", "60x60", "--json"}).out);
    EXPECT_EQ(rod["window"], nlohmann::json::parse(R"({"area": 3600.0, "copperArea": 1000.0,
        "fill": 27.8, "fillLimit": 0.3, "fits": true, "minimumArea": 3334,
        "maximumCurrent": 172})"));
    EXPECT_FALSE(rod.contains("wire"));
    // N1 = 117, N2 = 35: A = 2 x 160 x 35 / 8 = 1400; pi 80 x 80 / 4 = 5026,5; 1400 / 0,25 =
    // 5600; 0,25 x 5026,5 / (35 x 2 / 8) = 143,6.
    const auto toroid =
        nlohmann::json::parse(runCli({"--current", "160", "--core-type", "toroid",
                                      "--window-diameter", "80", "--fill", "0,25", "--json"})
                                  .out);
    // The fill 1400 / 5026,5 = 27,9 % passes 25 %, so "fits" is false. The maximum current of
    // 143,6 is cut down to 143.
    EXPECT_EQ(toroid["window"], nlohmann::json::parse(R"({"area": 5026.5, "copperArea": 1400.0,
        "fill": 27.9, "fillLimit": 0.25, "fits": false, "minimumArea": 5600,
        "maximumCurrent": 143})"));
}

// A window check needs completed windings with copper. A failed run, a stopped run and a run with
// negative sections all leave the text unchanged and make "window" null in the JSON.
TEST(CliWindow, NoCheckWithoutWindings) {
    const std::pair<std::vector<std::string>, std::vector<std::string>> runs[] = {
        {{"--current", "160", "--induction", "0,0"}, {"--window", "60x60"}},         // failed
        {{"--current", "25", "--core-type", "toroid"}, {"--window-diameter", "80"}}, // stopped
        {{"--current", "-30", "--core", "50", "--yes"}, {"--window", "60x60"}},      // no copper
    };
    for (const auto &[args, window] : runs) {
        std::vector<std::string> checked = args;
        checked.insert(checked.end(), window.begin(), window.end());
        EXPECT_EQ(runCli(checked).out, runCli(args).out) << testing::PrintToString(checked);
        checked.push_back("--json");
        EXPECT_EQ(nlohmann::json::parse(runCli(checked).out)["window"], nullptr);
    }
}

// The window block is printed after the wire block. On a 30 × 30 window the fill is 1000 / 900 =
// 111,1 %, and the maximum current is 0,3 × 900 / 6,25 = 43,2, shown as 43. The last line says the
// windings do not fit.
TEST(CliWindow, TextAfterTheWire) {
    const CliRun r = runCli({"--current", "160", "--window", "30x30", "--wire"});
    EXPECT_EQ(r.exit, kCompleted);
    EXPECT_EQ(r.out, runCli({"--current", "160", "--wire"}).out +
                         "Окно сердечника 30 × 30 мм, 900,0 мм2:\n"
                         "  площадь меди обмоток (мм2): 1000,0\n"
                         "  заполнение окна (%): 111,1, допустимо до 30\n"
                         "  наименьшее окно (мм2): 3334\n"
                         "  наибольший ток сварки для этого окна (А): 43\n"
                         "  Обмотки не помещаются: нужно окно не меньше 3334 мм²\n");
}

TEST(CliWindow, SweepColumns) {
    const CliRun csv = runCli({"--current", "20:160:140", "--csv", "--window", "60x60"});
    // The window columns follow the base columns. The fill is a percentage with a comma, quoted,
    // and "fits" is written as true or false.
    EXPECT_EQ(csv.out, "current,status,error,overallPower,requiredPower,primaryTurns,"
                       "secondaryTurns,primaryWireSection,secondaryWireSection,primaryMaxCurrent,"
                       "windowArea,windowCopperArea,windowFill,windowFillLimit,windowFits,"
                       "windowMinimumArea,windowMaximumCurrent\r\n"
                       "20,Stopped,,,,,,,,,,,,,,,\r\n"
                       "160,Completed,,10400,5600,83,25,6,20,\"48,19277\","
                       "3600,1000,\"27,8\",\"0,3\",true,3334,172\r\n");
    const auto json = nlohmann::json::parse(
        runCli({"--current", "20:160:140", "--json", "--window", "60x60"}).out);
    EXPECT_EQ(json[0]["window"], nullptr);
    EXPECT_EQ(json[1]["window"]["maximumCurrent"], 172);
}

// ПВ 40 % at 160 A, copper: S1 = 48,19277 x 0,632 / 4 = 7,620 and S2 = 160 x 0,632 / 4 =
// 25,298 mm2; A = 83 x 7,620 + 25 x 25,298 = 1264,9; 0,3 x 3600 / (25 x 0,632 x 2 / 4) = 136,6.
TEST(CliDuty, TheWorkedExampleSizesTheWireAndTheWindow) {
    // The duty rating shrinks both wire sections by the same factor, and the window check then
    // uses those sections. The fill becomes 1264,9 / 3600 = 35,1 %, which passes 30 %.
    const auto j = nlohmann::json::parse(
        runCli({"--current", "160", "--duty", "40", "--window", "60x60", "--wire", "--json"}).out);
    EXPECT_EQ(j["wire"]["primary"]["section"], 7.62);
    EXPECT_EQ(j["wire"]["secondary"]["section"], 25.298);
    EXPECT_EQ(j["window"], nlohmann::json::parse(R"({"area": 3600.0, "copperArea": 1264.9,
        "fill": 35.1, "fillLimit": 0.3, "fits": false, "minimumArea": 4217,
        "maximumCurrent": 136})"));
}

// The duty block gives the density each winding would carry at the maximum current, the continuous
// current, the current at 60 %, the welding minutes in every ten and the equivalent continuous
// power.
TEST(CliDuty, Json) {
    const std::pair<std::vector<std::string>, const char *> cases[] = {
        // 160 x 0,632 = 101,2; 160 x sqrt(40/60) = 130,6; 65 x 160 x 0,632 = 6577,6.
        {{"--duty", "40"}, R"({"duty": 40, "density": {"primary": 6.3, "secondary": 6.3},
            "continuousCurrent": 101, "currentAt60": 130, "minutesInTen": 4.0,
            "equivalentPower": 6578})"},
        // The defaults: 8 A/mm2 at the maximum current.
        {{"--duty", "25"}, R"({"duty": 25, "density": {"primary": 8.0, "secondary": 8.0},
            "continuousCurrent": 80, "currentAt60": 103, "minutesInTen": 2.5,
            "equivalentPower": 5200})"},
        // Each winding at its own material's density: 160 x 0,5 / 2,5 = 32 mm2 of aluminium.
        {{"--copper-density", "8", "--secondary", "aluminium"}, R"({"duty": 25,
            "density": {"primary": 16.0, "secondary": 5.0}, "continuousCurrent": 80,
            "currentAt60": 103, "minutesInTen": 2.5, "equivalentPower": 5200})"},
    };
    // Each case runs at 160 A with --json and compares only the "duty" object.
    for (const auto &[args, expected] : cases) {
        std::vector<std::string> all = {"--current", "160", "--json"};
        all.insert(all.end(), args.begin(), args.end());
        EXPECT_EQ(nlohmann::json::parse(runCli(all).out)["duty"], nlohmann::json::parse(expected))
            << testing::PrintToString(all);
    }
}

// The duty text block is added after all the other output. Giving only a density still turns the
// block on and adds "duty" to the JSON without changing anything else.
TEST(CliDuty, AddsOnlyItsBlock) {
    const CliRun plain = runCli({"--current", "160"});
    EXPECT_EQ(runCli({"--current", "160", "--duty", "40"}).out,
              plain.out + "Режим работы, ПВ 40 %:\n"
                          "  плотность тока I обмотки при наибольшем токе (А/мм2): 6,3\n"
                          "  плотность тока II обмотки при наибольшем токе (А/мм2): 6,3\n"
                          "  ток сварки без перерыва, ПВ 100 % (А): 101\n"
                          "  ток сварки при ПВ 60 % (А): 130\n"
                          "  минут сварки из каждых десяти при наибольшем токе: 4,0\n"
                          "  эквивалентная длительная мощность (ВА): 6578\n");
    const auto plainJson = nlohmann::json::parse(runCli({"--current", "160", "--json"}).out);
    EXPECT_FALSE(plainJson.contains("duty"));
    EXPECT_FALSE(plainJson.contains("core"));
    auto j = nlohmann::json::parse(
        runCli({"--current", "160", "--json", "--aluminium-density", "3"}).out);
    EXPECT_TRUE(j.contains("duty"));
    j.erase("duty");
    EXPECT_EQ(j, plainJson);
}

// A failed run, a stopped run and a run with a negative current add neither the duty text nor the
// core text. In the JSON the "duty" and "core" keys are present and null.
TEST(CliDutyAndCore, NoneWithoutWindings) {
    const std::vector<std::string> runs[] = {
        {"--current", "160", "--core", "60", "--induction", "0,0"},  // failed
        {"--current", "25", "--core-type", "toroid", "--core", "5"}, // stopped
        {"--current", "-30", "--core", "50", "--yes"},               // no welding current
    };
    for (const auto &args : runs) {
        std::vector<std::string> rated = args;
        rated.insert(rated.end(), {"--duty", "40"});
        const CliRun text = runCli(rated);
        EXPECT_EQ(text.out, runCli(args).out) << testing::PrintToString(rated);
        EXPECT_EQ(text.out.find("Сердечник"), std::string::npos) << text.out;
        rated.push_back("--json");
        const auto j = nlohmann::json::parse(runCli(rated).out);
        EXPECT_EQ(j.at("duty"), nullptr);
        EXPECT_EQ(j.at("core"), nullptr);
    }
}

TEST(CliDuty, SweepColumns) {
    // Aluminium at ПВ 40 %: 2,5 / 0,632 = 3,95 A/mm2 at the maximum current.
    const CliRun csv =
        runCli({"--current", "20:160:140", "--csv", "--duty", "40", "--secondary", "aluminium"});
    // 0,632 is sqrt(0,4). The secondary section is 160 × 0,632 / 2,5 = 40,4 mm2, so the base
    // column shows 32 at the rating given: 160 × 0,5 / 2,5 = 32. The aluminium density 2,5 / 0,632
    // = 3,95 is shown as 4.
    EXPECT_EQ(csv.out, "current,status,error,overallPower,requiredPower,primaryTurns,"
                       "secondaryTurns,primaryWireSection,secondaryWireSection,primaryMaxCurrent,"
                       "duty,dutyPrimaryDensity,dutySecondaryDensity,dutyContinuousCurrent,"
                       "dutyCurrentAt60,dutyMinutesInTen,dutyEquivalentPower\r\n"
                       "20,Stopped,,,,,,,,,,,,,,,\r\n"
                       "160,Completed,,10400,5600,83,25,6,32,\"48,19277\","
                       "40,\"6,3\",4,101,130,4,6578\r\n");
    const auto json =
        nlohmann::json::parse(runCli({"--current", "20:160:140", "--json", "--duty", "40"}).out);
    EXPECT_EQ(json[0].at("duty"), nullptr);
    EXPECT_EQ(json[1]["duty"]["continuousCurrent"], 101);
}

// A rod core of 60 cm2 takes up to 113 A by its section; at 100 A N2 = 35, and a window of
// 40 x 40 mm takes 0,3 x 1600 / (35 x 0,5 x 2 / 4) = 54,9 A, one of 60 x 55 mm 113,1.
TEST(CliCore, Json) {
    // "limitedBy" names the smaller of the two currents. Where the window allows 113,1 A and the
    // section allows 113, the section is still named. Without a window, currentByWindow is null
    // and the section limits.
    const std::pair<std::vector<std::string>, const char *> cases[] = {
        {{}, R"({"currentBySection": 113, "currentByWindow": null, "limitedBy": "section"})"},
        {{"--window", "40x40"},
         R"({"currentBySection": 113, "currentByWindow": 54, "limitedBy": "window"})"},
        {{"--window", "60x55"},
         R"({"currentBySection": 113, "currentByWindow": 113, "limitedBy": "section"})"},
        {{"--core-type", "toroid"},
         R"({"currentBySection": 158, "currentByWindow": null, "limitedBy": "section"})"},
    };
    for (const auto &[args, expected] : cases) {
        std::vector<std::string> all = {"--current", "100", "--core", "60", "--json"};
        all.insert(all.end(), args.begin(), args.end());
        EXPECT_EQ(nlohmann::json::parse(runCli(all).out)["core"], nlohmann::json::parse(expected))
            << testing::PrintToString(all);
    }
}

// The core line is the last line of the text. When a window is given and limits the current, the
// line names the window and gives the window's lower current, computed with the duty rating.
TEST(CliCore, TextAfterEveryOtherBlock) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{},
         "Максимальный ток I обмотки (A): 29,66102\n"
         "Сечение сердечника рассчитано на ток до 113 А\n"},
        // ПВ 40 %: 0,3 x 1600 / (35 x 0,632 x 2 / 4) = 43,4 A; 65 x 100 x 0,632 = 4111 VA.
        {{"--wire", "--window", "40x40", "--duty", "40"},
         "  эквивалентная длительная мощность (ВА): 4111\n"
         "Сердечник рассчитан на ток до 43 А: его ограничивает окно\n"},
    };
    for (const auto &[args, end] : cases) {
        std::vector<std::string> all = {"--current", "100", "--core", "60"};
        all.insert(all.end(), args.begin(), args.end());
        const CliRun r = runCli(all);
        // Only the end of the output is compared, so the cases check what comes last without
        // repeating the whole text.
        EXPECT_TRUE(r.out.ends_with(end)) << r.out;
    }
}

// The core columns follow the base columns and come after any window columns. An empty
// currentByWindow field means no window was given.
TEST(CliCore, SweepColumns) {
    EXPECT_EQ(runCli({"--current", "20:100:80", "--core", "60", "--csv"}).out,
              "current,status,error,overallPower,requiredPower,primaryTurns,secondaryTurns,"
              "primaryWireSection,secondaryWireSection,primaryMaxCurrent,"
              "coreCurrentBySection,coreCurrentByWindow,coreLimitedBy\r\n"
              "20,Stopped,,,,,,,,,,,\r\n"
              "100,Completed,,6500,3500,118,35,4,12,\"29,66102\",113,,section\r\n");
    const CliRun windowed =
        runCli({"--current", "100:100:1", "--core", "60", "--window", "40x40", "--csv"});
    EXPECT_NE(windowed.out.find(",windowMaximumCurrent,coreCurrentBySection,"), std::string::npos)
        << windowed.out;
    // With a window, the window's maximum current of 54 is repeated as coreCurrentByWindow and is
    // below the section's 113, so "window" limits.
    EXPECT_NE(windowed.out.find(",54,113,54,window\r\n"), std::string::npos) << windowed.out;
}

} // namespace
} // namespace zolvan::cli
