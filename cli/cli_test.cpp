#include "cli/cli.h"
#include "cli/options.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace zolvan::cli {
namespace {

struct CliRun {
    int exit;
    std::string out;
    std::string err;
    std::vector<std::string> prompts;
};

CliRun runCli(std::vector<std::string> args, std::optional<bool> terminalAnswer = std::nullopt) {
    std::ostringstream out, err;
    CliRun run{};
    Console console{out, err, nullptr};
    if (terminalAnswer) {
        console.ask = [&](const std::string &prompt) {
            run.prompts.push_back(prompt);
            return terminalAnswer;
        };
    }
    run.exit = cli::run(args, console);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(CliOptions, BothFormsAndDefaults) {
    const Options o =
        parseOptions({"--current=160", "--mains", "380", "--output=-5", "--induction", "-1,2",
                      "--core-type", "toroid", "--primary", "aluminium", "--yes"});
    EXPECT_EQ(o.input.maxWeldCurrent, "160");
    EXPECT_EQ(o.input.mainsVoltage, "380");
    EXPECT_EQ(o.input.outputVoltage, "-5");
    EXPECT_EQ(o.input.maxInduction, "-1,2");
    EXPECT_EQ(o.input.coreSection, "");
    EXPECT_EQ(o.input.coreType.index, 1);
    EXPECT_EQ(o.input.coreType.text, "Тор");
    EXPECT_EQ(o.input.primaryMaterial.index, 1);
    EXPECT_EQ(o.input.secondaryMaterial.index, 0);
    EXPECT_EQ(o.answers, Answers::Yes);
    EXPECT_FALSE(o.sweep);
}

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
    for (const auto &args : bad) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exit, kUsage) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("zolvan-cli: "), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CliOptions, WireWithItsDefaults) {
    EXPECT_FALSE(parseOptions({"--current", "160"}).wire);
    const Options plain = parseOptions({"--current", "160", "--wire"});
    ASSERT_TRUE(plain.wire);
    EXPECT_EQ(plain.wire->maxStrandDiameter, 2.5);
    EXPECT_FALSE(plain.wire->stripThickness);
    const Options both = parseOptions(
        {"--strip-thickness=1,2", "--current", "160", "--max-strand", "1,8", "--wire"});
    EXPECT_EQ(both.wire->maxStrandDiameter, 1.8);
    EXPECT_EQ(both.wire->stripThickness, 1.2);
}

TEST(CliOptions, SweepCurrents) {
    EXPECT_EQ(parseOptions({"--current", "100:130:10"}).sweep->currents(),
              (std::vector<long long>{100, 110, 120, 130}));
    EXPECT_EQ(parseOptions({"--current", "30:10:-15"}).sweep->currents(),
              (std::vector<long long>{30, 15}));
    EXPECT_EQ(parseOptions({"--current", "-5:-5:1"}).sweep->currents(),
              (std::vector<long long>{-5}));
}

TEST(Cli, JsonOfTheFirstWorkedExample) {
    const CliRun r = runCli({"--current", "160", "--json"});
    ASSERT_EQ(r.exit, kCompleted);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["status"], "Completed");
    EXPECT_EQ(j["suggestion"], "84,672");
    EXPECT_EQ(j["focus"], nullptr);
    EXPECT_EQ(j["error"], nullptr);
    EXPECT_EQ(j["results"], nlohmann::json::parse(R"({"overallPower": "10400",
        "requiredPower": "5600", "primaryTurns": "83", "secondaryTurns": "25",
        "primaryWireSection": "6", "secondaryWireSection": "20",
        "primaryMaxCurrent": "48,19277"})"));
    EXPECT_EQ(j["events"], nlohmann::json::parse(R"([{"kind": "coreSection", "text": "84,672",
        "caption": null, "icon": null, "answer": null}])"));
}

TEST(Cli, JsonOfAFailure) {
    const CliRun r = runCli({"--current", "160", "--induction", "0,0", "--json"});
    EXPECT_EQ(r.exit, kFailed);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["status"], "Failed");
    EXPECT_EQ(j["error"], 11);
    EXPECT_EQ(j["suggestion"], "84,672");
    EXPECT_EQ(j["results"], nullptr);
    EXPECT_EQ(j["events"][1], nlohmann::json::parse(R"({"kind": "message",
        "text": "Произошла ошибка: 11-Деление на ноль", "caption": null,
        "icon": "information", "answer": null})"));
}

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
    ASSERT_EQ(asked.prompts.size(), 1u);
    EXPECT_EQ(asked.prompts[0], "Ошибка ввода!: Выходное напряжение больше или равно входному! "
                                "Продолжить? [OK/Отмена] ");
    EXPECT_EQ(asked.exit, kFailed); // U2 = U1 = 220 overflows I x U2
}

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
    const CliRun refused = runCli({"--current", "25", "--core-type", "toroid"});
    EXPECT_EQ(refused.exit, kStopped);
    EXPECT_NE(refused.out.find("Ошибка ввода!: Сечение сердечника слишком мало! Введите другое "
                               "значение или оставте поле пустым,\nпрограмма сама"),
              std::string::npos);
}

TEST(Cli, SweepTableCsvAndJson) {
    const CliRun csv = runCli({"--current", "20:40:20", "--csv"});
    EXPECT_EQ(csv.exit, kCompleted);
    EXPECT_EQ(csv.out,
              "current,status,error,overallPower,requiredPower,primaryTurns,secondaryTurns,"
              "primaryWireSection,secondaryWireSection,primaryMaxCurrent\r\n"
              "20,Stopped,,,,,,,,\r\n"
              "40,Completed,,2600,1400,334,99,1,5,\"11,85629\"\r\n");
    const CliRun table = runCli({"--current", "510:510:1"});
    EXPECT_NE(table.out.find("510  Failed      6"), std::string::npos) << table.out;
    const auto json = nlohmann::json::parse(runCli({"--current", "150:160:10", "--json"}).out);
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[1]["current"], "160");
    EXPECT_EQ(json[1]["results"]["primaryMaxCurrent"], "48,19277");
}

// 160 A with the defaults: 6 and 20 mm2 (see the worked wire sections).
// A 2 mm strip: 6 / 2 = 3 and 20 / 2 = 10 mm wide.
TEST(CliWire, TextOfTheFirstWorkedExample) {
    const CliRun r = runCli({"--current", "160", "--wire", "--strip-thickness", "2"});
    EXPECT_EQ(r.exit, kCompleted);
    EXPECT_EQ(r.out, runCli({"--current", "160"}).out +
                         "Провод I обмотки:\n"
                         "  диаметр круглого провода (мм): 2,76\n"
                         "  стандартный диаметр (мм): 2,8\n"
                         "  калибр AWG: 9\n"
                         "  в параллель, провода не толще 2,5 мм: 2 × 2 мм = 6,28 мм2\n"
                         "  шина толщиной 2 мм, ширина (мм): 3\n"
                         "Провод II обмотки:\n"
                         "  диаметр круглого провода (мм): 5,05\n"
                         "  стандартный диаметр (мм): нет, толще 5 мм\n"
                         "  калибр AWG: 4\n"
                         "  в параллель, провода не толще 2,5 мм: 5 × 2,36 мм = 21,87 мм2\n"
                         "  шина толщиной 2 мм, ширина (мм): 10\n");
}

TEST(CliWire, JsonAddsOnlyTheWireObject) {
    const auto plain = nlohmann::json::parse(runCli({"--current", "160", "--json"}).out);
    EXPECT_FALSE(plain.contains("wire"));
    auto j = nlohmann::json::parse(runCli({"--current", "160", "--json", "--wire"}).out);
    EXPECT_EQ(j["wire"], nlohmann::json::parse(R"({
        "primary": {"diameter": 2.76, "standardDiameter": 2.8, "awg": 9,
                    "strands": {"count": 2, "diameter": 2.0, "area": 6.28}, "stripWidth": null},
        "secondary": {"diameter": 5.05, "standardDiameter": null, "awg": 4,
                      "strands": {"count": 5, "diameter": 2.36, "area": 21.87},
                      "stripWidth": null}})"));
    j.erase("wire");
    EXPECT_EQ(j, plain);
}

TEST(CliWire, NoWireWithoutASection) {
    // Failed and stopped runs have no results to choose from.
    for (const auto &args :
         std::vector<std::vector<std::string>>{{"--current", "160", "--induction", "0,0"},
                                               {"--current", "25", "--core-type", "toroid"}}) {
        std::vector<std::string> wire = args;
        wire.push_back("--wire");
        EXPECT_EQ(runCli(wire).out, runCli(args).out);
        wire.push_back("--json");
        EXPECT_EQ(nlohmann::json::parse(runCli(wire).out)["wire"], nullptr);
    }
    // -30 A (pasted), core 50: sections -30 x 42 / 141 / 8 = -1,1 -> -1 and -30 / 8 -> -4.
    const std::vector<std::string> negative = {"--current", "-30",   "--core",
                                               "50",        "--yes", "--wire"};
    EXPECT_EQ(runCli(negative).out.find("Провод"), std::string::npos);
    auto json = negative;
    json.push_back("--json");
    EXPECT_EQ(nlohmann::json::parse(runCli(json).out)["wire"],
              nlohmann::json::parse(R"({"primary": null, "secondary": null})"));
}

TEST(CliWire, SweepColumns) {
    // 40 A gives 1 and 5 mm2. 1: d 1,128 -> 1,13, a(1,12) = 0,985 < 1 <= a(1,18) = 1,094,
    // AWG 17 (1,038 mm2); a 1,5 mm strip 1 / 1,5 = 0,67 -> 1. 5: d 2 sqrt(5/pi) = 2,523,
    // a(2,5) = 4,909 < 5 <= a(2,65) = 5,515, AWG 11 is 4,17 mm2 and 10 is 5,26; two
    // strands of a >= 2,5, D >= 1,784: 2 x 1,8 = 5,09; 5 / 1,5 = 3,33 -> 3,5.
    const CliRun csv =
        runCli({"--current", "20:40:20", "--csv", "--wire", "--strip-thickness=1,5"});
    EXPECT_EQ(csv.out,
              "current,status,error,overallPower,requiredPower,primaryTurns,secondaryTurns,"
              "primaryWireSection,secondaryWireSection,primaryMaxCurrent,"
              "primaryWireDiameter,primaryStandardDiameter,primaryAwg,primaryStrandCount,"
              "primaryStrandDiameter,primaryStrandArea,primaryStripWidth,"
              "secondaryWireDiameter,secondaryStandardDiameter,secondaryAwg,secondaryStrandCount,"
              "secondaryStrandDiameter,secondaryStrandArea,secondaryStripWidth\r\n"
              "20,Stopped,,,,,,,,,,,,,,,,,,,,,,\r\n"
              "40,Completed,,2600,1400,334,99,1,5,\"11,85629\","
              "\"1,13\",\"1,18\",17,1,\"1,18\",\"1,09\",1,"
              "\"2,52\",\"2,65\",10,2,\"1,8\",\"5,09\",\"3,5\"\r\n");
    // 60 mm2 of aluminium at 300 A needs AWG 2/0 (67,43 mm2; 1/0 is 53,49).
    const CliRun table = runCli({"--current", "300:300:1", "--secondary", "aluminium", "--wire"});
    EXPECT_NE(table.out.find("  secondaryAwg  "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("  2/0  "), std::string::npos) << table.out;
    const auto json =
        nlohmann::json::parse(runCli({"--current", "20:40:20", "--json", "--wire"}).out);
    EXPECT_EQ(json[0]["wire"], nullptr);
    EXPECT_EQ(json[1]["wire"]["primary"]["awg"], 17);
}

} // namespace
} // namespace zolvan::cli
