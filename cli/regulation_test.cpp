// --taps and --choke, the two ways to regulate the welding current.
#include "cli/choke_block.h"
#include "cli/options.h"
#include "cli/tap_block.h"
#include "cli/test_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// parseOptions is tested alone here. With neither option, neither block is active. In the cases
// that follow, 1,7 is the saturation kept whenever --saturation is absent.
TEST(CliOptions, TapsAndChokeForms) {
    const Options plain = parseOptions({"--current", "160"});
    EXPECT_FALSE(plain.find<TapBlock>());
    EXPECT_FALSE(plain.find<ChokeBlock>());
    // turns is nullopt for "auto". Both the '=' form and either order of the two options are
    // covered.
    const struct {
        std::vector<std::string> args;
        std::optional<std::vector<std::int64_t>> turns;
        double saturation;
    } taps[] = {
        {{"--taps", "76,70,66"}, std::vector<std::int64_t>{76, 70, 66}, 1.7},
        {{"--taps=1,2,3,4,5", "--saturation=1"}, std::vector<std::int64_t>{1, 2, 3, 4, 5}, 1},
        {{"--saturation", "2", "--taps", "auto"}, std::nullopt, 2},
        {{"--taps", "84", "--saturation", "1,55"}, std::vector<std::int64_t>{84}, 1.55},
        {{"--taps", "32767"}, std::vector<std::int64_t>{32767}, 1.7},
    };
    for (const auto &c : taps) {
        // Each case is prefixed with --current 160 because parseOptions refuses any run without
        // it.
        std::vector<std::string> args = {"--current", "160"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const Options o = parseOptions(args);
        const TapBlock *taps = o.find<TapBlock>();
        ASSERT_TRUE(taps);
        EXPECT_EQ(taps->options.turns, c.turns);
        EXPECT_EQ(taps->options.saturation, c.saturation);
    }
    // A range keeps its written direction, so 160:60:20 counts down. Decimal commas give 62,5 and
    // 2,5. 1:100:1 (100 currents) and 32767:32767:1 are the largest accepted, against the refusals
    // of 1:101:1 and 32768 below.
    const struct {
        std::string choke;
        std::optional<calculator::CurrentRange> range;
    } chokes[] = {
        {"auto", std::nullopt},
        {"160:60:20", calculator::CurrentRange{.from = 160, .to = 60, .step = 20}},
        {"62,5:70:2,5", calculator::CurrentRange{.from = 62.5, .to = 70, .step = 2.5}},
        {"1:100:1", calculator::CurrentRange{.from = 1, .to = 100, .step = 1}}, // 100 currents
        {"32767:32767:1", calculator::CurrentRange{.from = 32767, .to = 32767, .step = 1}},
    };
    for (const auto &c : chokes) {
        SCOPED_TRACE(c.choke);
        const Options o = parseOptions({"--current", "160", "--choke", c.choke});
        const ChokeBlock *choke = o.find<ChokeBlock>();
        ASSERT_TRUE(choke);
        // has_value is asserted first, so a wrong form fails before range is dereferenced.
        ASSERT_EQ(choke->options.range.has_value(), c.range.has_value());
        if (c.range) {
            EXPECT_EQ(choke->options.range->from, c.range->from);
            EXPECT_EQ(choke->options.range->to, c.range->to);
            EXPECT_EQ(choke->options.range->step, c.range->step);
        }
    }
}

TEST(CliOptions, TapsAndChokeUsageErrorsSayWhatIsAccepted) {
    // notRange ends the message for every text that does not read as three numbers or "auto", such
    // as two parts, four parts, a decimal point or an empty middle part.
    const std::string notRange =
        "is not FROM:TO:STEP in amperes (160:60:20, decimal comma: 62,5) or auto";
    // Each refusal breaks one bound named here. 0:60:20 and 160:-20:20 break "above 0",
    // 32768:60:20 breaks 32767 A, 160:60:0 and 160:60:-20 break the positive step, and 1:101:1
    // breaks the limit of 100 currents.
    const std::string outOfRange = "is out of range (currents above 0 and at most 32767 A, a step "
                                   "above 0, at most 100 currents)";
    // Unlike the sweep parts of --current, --taps refuses a leading '+'. A huge positive count is
    // out of range, while a huge negative one fails as "not above 0", so the sign is judged before
    // the size. "AUTO" shows that auto is case-sensitive, and "1.7" that a decimal point is
    // refused. The two sweep cases follow the rule in parseOptions, so --csv does not help.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--taps"}, "--taps needs a value"},
        {{"--taps", ""}, "--taps: the list is empty (expected turns N,N,... or auto)"},
        {{"--taps", "76,0"}, "--taps: \"0\" is not a whole number of turns above 0"},
        {{"--taps", "-76"}, "--taps: \"-76\" is not a whole number of turns above 0"},
        {{"--taps", "76,70,"}, "--taps: \"\" is not a whole number of turns above 0"},
        {{"--taps", "76;70"}, "--taps: \"76;70\" is not a whole number"},
        {{"--taps", "+76"}, "--taps: \"+76\" is not a whole number"},
        // Turns are counted in 16 bits: above that is out of range, not outside the winding.
        {{"--taps", "76,32768"}, "--taps: 32768 is out of range (1 to 32767 turns)"},
        {{"--taps", "99999999999999999999"},
         "--taps: 99999999999999999999 is out of range (1 to 32767 turns)"},
        {{"--taps", "-99999999999999999999"}, "is not a whole number of turns above 0"},
        {{"--taps", "AUTO"}, "--taps: \"AUTO\" is not a whole number"},
        {{"--taps", "80,77,74,71,68,65"}, "--taps: 6 taps given, at most 5"},
        {{"--saturation", "1,8"}, "--saturation needs --taps"},
        {{"--taps", "auto", "--saturation", "0,99"},
         "--saturation: 0,99 is out of range (1 to 2 T)"},
        {{"--taps", "auto", "--saturation", "2,01"}, "--saturation: 2,01 is out of range"},
        {{"--taps", "auto", "--saturation", "1.7"},
         "--saturation: \"1.7\" is not a number (decimal comma: 1,7)"},
        {{"--taps", "auto", "--saturation", "T"}, "--saturation: \"T\" is not a number"},
        {{"--choke"}, "--choke needs a value"},
        {{"--choke", ""}, "--choke: \"\" " + notRange},
        {{"--choke", "160:60"}, "--choke: \"160:60\" " + notRange},
        {{"--choke", "160:60:20:10"}, "--choke: \"160:60:20:10\" " + notRange},
        {{"--choke", "160:60:2.5"}, "--choke: \"160:60:2.5\" " + notRange},
        {{"--choke", "160::20"}, "--choke: \"160::20\" " + notRange},
        {{"--choke", "0:60:20"}, "--choke: 0:60:20 " + outOfRange},
        {{"--choke", "160:-20:20"}, "--choke: 160:-20:20 " + outOfRange},
        {{"--choke", "32768:60:20"}, "--choke: 32768:60:20 " + outOfRange},
        {{"--choke", "160:60:0"}, "--choke: 160:60:0 " + outOfRange},
        {{"--choke", "160:60:-20"}, "--choke: 160:60:-20 " + outOfRange},
        {{"--choke", "1:101:1"}, "--choke: 1:101:1 " + outOfRange},
        {{"--current", "100:200:10", "--taps", "auto"},
         "--taps gives a table for each design: with a sweep (--current A:B:S) it needs --json"},
        {{"--current", "100:200:10", "--csv", "--choke", "auto"},
         "--choke gives a table for each design: with a sweep"},
    };
    for (const auto &[args, message] : bad) {
        expectUsageError(args, message);
    }
}

// The defaults at 160 A: N1 = 83, N2 = 25, S = 84,672 cm2. A tap of n turns gives
// U0 = 220 x 25 / n and B = 220 / (n x 0,023088 x 84,672 x 0,95).
TEST(CliTaps, JsonOfTheWorkedExample) {
    // The full winding heads every list: 220 x 25 / 83 = 66,3 V and 220 / (83 x 0,023088 x 84,672
    // x 0,95) = 1,43 T.
    const json full = json::parse(
        R"({"turns": 83, "openCircuitVoltage": 66.3, "induction": 1.43, "warnings": []})");
    // At the default 1,7 T only the 66-turn tap warns: 83,3 V is above 80 V and 1,79 T is above
    // 1,7 T. At 70 turns the tap gives 78,6 V and 1,69 T, both inside the limits.
    const json worked = json::parse(R"([
        {"turns": 76, "openCircuitVoltage": 72.4, "induction": 1.56, "warnings": []},
        {"turns": 70, "openCircuitVoltage": 78.6, "induction": 1.69, "warnings": []},
        {"turns": 66, "openCircuitVoltage": 83.3, "induction": 1.79,
         "warnings": ["voltage", "saturation"]}])");
    // 26 turns gives 220 x 25 / 26 = 211,5 V and 1,43 x 83 / 26 = 4,56 T, so the tap is inside the
    // winding but warns twice. 1 and 32767 are the bounds --taps accepts.
    const std::pair<std::vector<std::string>, json> cases[] = {
        {{"--taps", "76,70,66"}, worked},
        // Below 1,56 T the tap of 76 turns saturates the core as well.
        {{"--taps", "76,70,66", "--saturation", "1,55"}, json::parse(R"([
            {"turns": 76, "openCircuitVoltage": 72.4, "induction": 1.56,
             "warnings": ["saturation"]},
            {"turns": 70, "openCircuitVoltage": 78.6, "induction": 1.69,
             "warnings": ["saturation"]},
            {"turns": 66, "openCircuitVoltage": 83.3, "induction": 1.79,
             "warnings": ["voltage", "saturation"]}])")},
        // Outside N2 + 1 ... N1: no figures, only the warning; 26 is just inside.
        {{"--taps", "84,25,26"}, json::parse(R"([
            {"turns": 84, "openCircuitVoltage": null, "induction": null,
             "warnings": ["outOfRange"]},
            {"turns": 25, "openCircuitVoltage": null, "induction": null,
             "warnings": ["outOfRange"]},
            {"turns": 26, "openCircuitVoltage": 211.5, "induction": 4.56,
             "warnings": ["voltage", "saturation"]}])")},
        // The least and the greatest turns a tap may have, both outside this winding.
        {{"--taps", "1,32767"}, json::parse(R"([
            {"turns": 1, "openCircuitVoltage": null, "induction": null,
             "warnings": ["outOfRange"]},
            {"turns": 32767, "openCircuitVoltage": null, "induction": null,
             "warnings": ["outOfRange"]}])")},
    };
    for (const auto &[args, taps] : cases) {
        std::vector<std::string> all = {"--current", "160"};
        all.insert(all.end(), args.begin(), args.end());
        // Each expected array is the full-winding row followed by the case's rows.
        json expected = json::array({full});
        expected.insert(expected.end(), taps.begin(), taps.end());
        EXPECT_EQ(jsonOf(all)["taps"], expected) << testing::PrintToString(all);
    }
}

// The limit itself is no warning: 200 V in, 68 V out at 160 A gives N1 = 76,
// N2 = 26, and 65 turns 200 x 26 / 65 = 80,0 V at 1,66 T.
TEST(CliTaps, ExactlyEightyVoltsIsNoWarning) {
    const std::vector<std::string> args = {"--current", "160", "--mains", "200",
                                           "--output",  "68",  "--taps",  "65"};
    const CliRun r = runCli(args);
    EXPECT_EQ(r.exit, kCompleted);
    // The text shows 80,0 V with no warning after it, so the voltage warning starts only above 80
    // V.
    EXPECT_NE(r.out.find("  витков 65: напряжение холостого хода 80,0 В, индукция 1,66 Тл\n"),
              std::string::npos)
        << r.out;
    // Index 1 is the 65-turn tap, because index 0 is the full winding of 76 turns.
    EXPECT_EQ(jsonOf(args)["taps"][1], json::parse(R"({"turns": 65, "openCircuitVoltage": 80.0,
        "induction": 1.66, "warnings": []})"));
}

// 70 turns is the fewest at most 1,7 T, 69 the fewest at most 80 V (79,7 V): a step of
// 3 either way, and every proposed tap without a warning.
TEST(CliTaps, AutoProposesTheCoresTaps) {
    // Proposals start at the full 83 turns and go down by 3. 71 is the last, because 68 is below
    // both 70 and 69. With --saturation 2 the 80 V bound of 69 turns still stops them at 71.
    const std::pair<std::vector<std::string>, std::vector<std::int64_t>> cases[] = {
        {{"--taps", "auto"}, {83, 80, 77, 74, 71}},
        {{"--taps", "auto", "--saturation", "2"}, {83, 80, 77, 74, 71}},
        // The full winding is warned already at 1,42 T: no taps to propose.
        {{"--taps", "auto", "--saturation", "1,4"}, {83}},
    };
    for (const auto &[args, turns] : cases) {
        std::vector<std::string> all = {"--current", "160"};
        all.insert(all.end(), args.begin(), args.end());
        SCOPED_TRACE(testing::PrintToString(all));
        const json taps = jsonOf(all)["taps"];
        std::vector<std::int64_t> got;
        for (const json &row : taps) {
            got.push_back(row["turns"]);
        }
        EXPECT_EQ(got, turns);
        // A single row means nothing was proposed. Its warnings go unchecked, because the full
        // winding itself warns at 1,4 T.
        if (turns.size() > 1) {
            for (const json &row : taps) {
                EXPECT_EQ(row["warnings"], json::array()) << row;
            }
        }
    }
}

// U0 = 220 x 25 / 83 = 66,265 V; X = sqrt(U0^2 - Ud^2) / I and L = 1000 X / (2 pi 50).
TEST(CliChoke, JsonOfTheWorkedExample) {
    const auto choke = jsonOf({"--current", "160", "--choke", "auto"})["choke"];
    ASSERT_EQ(choke.size(), 5u);
    // At 160 A, sqrt(66,265^2 - 26,4^2) = 60,78 V, so X = 60,78 / 160 = 0,380 Ohm and L = 380 /
    // 314,16 = 1,21 mH. Every arc voltage shown fits Ud = 20 + 0,04 I, for example 20 + 0,04 x 80
    // = 23,2 V.
    EXPECT_EQ(choke[0], json::parse(R"({"current": 160, "arcVoltage": 26.4, "reactance": 0.380,
        "inductance": 1.21, "electrode": {"table": [4, 5], "rule": null}})"));
    EXPECT_EQ(choke[4], json::parse(R"({"current": 80, "arcVoltage": 23.2, "reactance": 0.776,
        "inductance": 2.47, "electrode": {"table": [2], "rule": null}})"));
    std::vector<double> currents;
    for (const json &row : choke) {
        currents.push_back(row["current"]);
    }
    // auto gives five currents, from 160 down by 20 A.
    EXPECT_EQ(currents, (std::vector<double>{160, 140, 120, 100, 80}));

    // 60:60:1 is a single current. 62,5:66:2,5 gives 62,5 and 65 and stops before 67,5. In the
    // last case, 400 A gives sqrt(36,67^2 - 36^2) / 400 = 0,017 Ohm with an electrode of 400 / 40
    // = 10,0 to 400 / 30 = 13,3 mm. At 500 and 600 A the arc needs 40 and 44 V, above U0, so
    // reactance and inductance are null.
    const std::pair<std::vector<std::string>, const char *> ranges[] = {
        {{"--current", "160", "--choke", "60:60:1"},
         R"([{"current": 60, "arcVoltage": 22.4, "reactance": 1.039, "inductance": 3.31,
              "electrode": {"table": [2], "rule": null}}])"},
        // Up by a step that does not reach the end, with decimal commas.
        {{"--current", "160", "--choke", "62,5:66:2,5"},
         R"([{"current": 62.5, "arcVoltage": 22.5, "reactance": 0.997, "inductance": 3.17,
              "electrode": {"table": [2], "rule": null}},
             {"current": 65, "arcVoltage": 22.6, "reactance": 0.958, "inductance": 3.05,
              "electrode": {"table": [2], "rule": null}}])"},
        // A core of 1000 cm2 at 1,8 T: 39,48 V a turn, N1 = 6, N2 = 1 and U0 = 220 / 6 =
        // 36,7 V, below the arc's 40 V at 500 A: no choke gives that current.
        {{"--current", "160", "--output", "48", "--core", "1000", "--induction", "1,8", "--choke",
          "400:600:100"},
         R"([{"current": 400, "arcVoltage": 36.0, "reactance": 0.017, "inductance": 0.06,
              "electrode": {"table": [], "rule": [10.0, 13.3]}},
             {"current": 500, "arcVoltage": 40.0, "reactance": null, "inductance": null,
              "electrode": {"table": [], "rule": [12.5, 16.7]}},
             {"current": 600, "arcVoltage": 44.0, "reactance": null, "inductance": null,
              "electrode": {"table": [], "rule": [15.0, 20.0]}}])"},
    };
    for (const auto &[args, expected] : ranges) {
        EXPECT_EQ(jsonOf(args)["choke"], json::parse(expected)) << testing::PrintToString(args);
    }
}

// The help's table where it holds the current, both ends included; else the
// rule I/40 to I/30 mm, to 0,1 mm.
TEST(CliChoke, EachCurrentsElectrode) {
    // 85 A falls outside the table, giving 85 / 40 = 2,1 and 85 / 30 = 2,8 mm, while 125 A is in
    // it. The other two ranges test the table's edges at 60 and 200 A from both sides: 59,9 / 40 =
    // 1,5 and 201 / 30 = 6,7.
    const struct {
        const char *range;
        const char *json;
        std::vector<std::string> text; // how each row starts
    } cases[] = {
        {"85:125:40",
         R"([{"table": [], "rule": [2.1, 2.8]}, {"table": [3, 4], "rule": null}])",
         {"  ток 85 А (электрод ≈ 2,1–2,8 мм): ", "  ток 125 А (электрод 3 и 4 мм): "}},
        {"59,9:60:0,1",
         R"([{"table": [], "rule": [1.5, 2.0]}, {"table": [2], "rule": null}])",
         {"  ток 59,9 А (электрод ≈ 1,5–2,0 мм): ", "  ток 60 А (электрод 2 мм): "}},
        {"200:201:1",
         R"([{"table": [5], "rule": null}, {"table": [], "rule": [5.0, 6.7]}])",
         {"  ток 200 А (электрод 5 мм): ", "  ток 201 А (электрод ≈ 5,0–6,7 мм): "}},
    };
    // Each range is checked twice: once through the JSON electrode objects, and once through the
    // start of each text row, where the rule is written with ≈ and a dash.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range);
        const json choke = jsonOf({"--current", "160", "--choke", c.range})["choke"];
        json electrodes = json::array();
        for (const json &row : choke) {
            electrodes.push_back(row["electrode"]);
        }
        EXPECT_EQ(electrodes, json::parse(c.json));
        const std::string out = runCli({"--current", "160", "--choke", c.range}).out;
        for (const std::string &row : c.text) {
            EXPECT_NE(out.find("\n" + row), std::string::npos) << row << "\n" << out;
        }
    }
}

TEST(CliTapsAndChoke, NoneWithoutWindings) {
    const std::vector<std::string> runs[] = {
        {"--current", "160", "--induction", "0,0"},   // failed
        {"--current", "25", "--core-type", "toroid"}, // stopped
    };
    // When a run ends without windings, adding both options leaves the text unchanged. The JSON
    // still carries their keys, set to null.
    for (const auto &args : runs) {
        std::vector<std::string> added = args;
        added.insert(added.end(), {"--taps", "76,70", "--choke", "60:80:20"});
        EXPECT_EQ(runCli(added).out, runCli(args).out) << testing::PrintToString(added);
        added.push_back("--json");
        const auto j = json::parse(runCli(added).out);
        EXPECT_EQ(j.at("taps"), nullptr);
        EXPECT_EQ(j.at("choke"), nullptr);
    }
    // A welding current below 0 (pasted) has no range of its own, though a range given works.
    const std::vector<std::string> negative = {"--current", "-30", "--core", "50", "--yes"};
    std::vector<std::string> automatic = negative;
    automatic.insert(automatic.end(), {"--choke", "auto"});
    // Here auto gives null, while an explicit 60:60:1 range still yields its one row.
    EXPECT_EQ(jsonOf(automatic).at("choke"), nullptr);
    std::vector<std::string> given = negative;
    given.insert(given.end(), {"--choke", "60:60:1"});
    EXPECT_EQ(jsonOf(given).at("choke").size(), 1u);
}

TEST(CliTapsAndChoke, JsonAddsOnlyTheirBlocks) {
    const auto plain = jsonOf({"--current", "160"});
    EXPECT_FALSE(plain.contains("taps"));
    EXPECT_FALSE(plain.contains("choke"));
    auto j = jsonOf({"--current", "160", "--taps", "auto", "--choke", "auto"});
    EXPECT_TRUE(j.contains("taps"));
    EXPECT_TRUE(j.contains("choke"));
    // After erasing the two keys, the JSON must equal the plain run's exactly, so the blocks add
    // their keys and change nothing else.
    j.erase("taps");
    j.erase("choke");
    EXPECT_EQ(j, plain);
}

// The suggested core typed: it takes 84,672 / (0,378 x 1,4) = 160 A, and the taps' and the
// choke's lines come before that line.
TEST(CliTapsAndChoke, TextBeforeTheCoresLine) {
    // 84 turns lies outside 26 to 83 and is written as out of the winding. With --saturation 1,8
    // the 66-turn tap warns only about voltage, because 1,79 T is below 1,8 T.
    const CliRun r = runCli({"--current", "160", "--core", "84,672", "--taps", "76,66,84",
                             "--saturation", "1,8", "--choke", "60:80:20"});
    EXPECT_EQ(r.exit, kCompleted);
    const std::string plain = runCli({"--current", "160", "--core", "84,672"}).out;
    const std::string coreLine = "Сечение сердечника рассчитано на ток до 160 А\n";
    // The core's line must end the plain output. The expected text is that output with the tap and
    // choke lines inserted just before the core's line.
    ASSERT_TRUE(plain.ends_with(coreLine)) << plain;
    EXPECT_EQ(r.out,
              plain.substr(0, plain.size() - coreLine.size()) +
                  "Отводы I обмотки, насыщение выше 1,8 Тл:\n"
                  "  витков 83, вся обмотка: напряжение холостого хода 66,3 В, индукция 1,43 Тл\n"
                  "  витков 76: напряжение холостого хода 72,4 В, индукция 1,56 Тл\n"
                  "  витков 66: напряжение холостого хода 83,3 В, индукция 1,79 Тл; "
                  "напряжение выше 80 В\n"
                  "  витков 84: вне обмотки\n"
                  "Дроссель, напряжение холостого хода U0 = 66,3 В:\n"
                  "  ток 60 А (электрод 2 мм): напряжение дуги 22,4 В, сопротивление 1,039 Ом, "
                  "индуктивность 3,31 мГн\n"
                  "  ток 80 А (электрод 2 мм): напряжение дуги 23,2 В, сопротивление 0,776 Ом, "
                  "индуктивность 2,47 мГн\n" +
                  coreLine);
    const CliRun noArc = runCli({"--current", "160", "--output", "48", "--core", "1000",
                                 "--induction", "1,8", "--choke", "500:500:1"});
    // U0 = 36,7 V is not above the 40,0 V arc at 500 A. The row still gives the electrode and the
    // arc voltage, then says the arc does not strike.
    EXPECT_NE(noArc.out.find("Дроссель, напряжение холостого хода U0 = 36,7 В:\n"
                             "  ток 500 А (электрод ≈ 12,5–16,7 мм): напряжение дуги 40,0 В, "
                             "дуга не горит: U0 не выше напряжения дуги\n"),
              std::string::npos)
        << noArc.out;
}

TEST(CliTapsAndChoke, SweepsCarryThemInJson) {
    // The sweep runs 20 and 160 A, and JSON is required because both blocks write tables.
    const auto designs =
        jsonOf({"--current", "20:160:140", "--taps", "auto", "--choke", "60:60:1"});
    ASSERT_EQ(designs.size(), 2u);
    // The 20 A design has no windings, so both blocks are null. The 160 A design gives the five
    // proposed taps and the 60 A row's 1,039 Ohm.
    EXPECT_EQ(designs[0].at("taps"), nullptr); // stopped
    EXPECT_EQ(designs[0].at("choke"), nullptr);
    EXPECT_EQ(designs[1]["taps"].size(), 5u);
    EXPECT_EQ(designs[1]["choke"][0]["reactance"], 1.039);
}

} // namespace
} // namespace zolvan::cli
