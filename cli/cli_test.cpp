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
    };
    for (const auto &args : bad) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exit, kUsage) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("zolvan-cli: "), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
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

} // namespace
} // namespace zolvan::cli
