// --build and --test-winding: from paper to the bench.
#include "cli/build_block.h"
#include "cli/options.h"
#include "cli/test_run.h"
#include "cli/test_winding_block.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// The worked examples at 160 A (N1 83, N2 25, S 84,672 cm², the square leg 92,0 mm, k 0,3,
// ПВ 25 %, reserve 10 %, 2,5 W/kg), and a toroid of 60,48 cm² (N1 117, N2 35) in a hole of
// 80 or 90 mm with an outside of 200 × 100 or 200 × 98 mm, worked out by hand from the same
// formulas.
TEST(CliBuild, JsonOfTheWorkedExamples) {
    // Each case's options are appended after "--current 160 --build", and the result must equal
    // the whole "build" object, so every key, every null and every rounding counts. In the first
    // case, 311 + 311 = 622 W of copper loss, and a quarter of that at ПВ 25 % is 155,5 → 156. The
    // wire to buy is 10 % more: 37,8 → 41,6 m and 2,03 → 2,23 kg. The efficiency is 4224 / (4224 +
    // 622 + 91,6) = 85,5 %, and the mean heat is 155,5 + 91,6 = 247 W.
    const std::pair<std::vector<std::string>, const char *> cases[] = {
        {{"--window", "60x60"}, R"({"legBuild": 27.8, "turnLength": 455,
            "primary": {"length": 37.8, "lengthToBuy": 41.6, "mass": 2.03, "massToBuy": 2.23,
                        "resistance": 109.8, "resistanceHot": 133.9, "loss": 311},
            "secondary": {"length": 11.4, "lengthToBuy": 12.5, "mass": 2.03, "massToBuy": 2.23,
                          "resistance": 10.0, "resistanceHot": 12.2, "loss": 311},
            "copperLoss": 622, "meanCopperLoss": 156, "voltageDrop": 3.9,
            "steel": {"grossSection": 84.7, "netSection": 80.4, "sectionOff": null, "path": 608,
                      "mass": 37.4, "induction": 1.43, "loss": 92},
            "arcPower": 4224, "efficiency": 85.5, "meanHeat": 247})"},
        {{"--secondary", "aluminium", "--window", "80x80"}, R"({"legBuild": 27.1,
            "turnLength": 453,
            "primary": {"length": 37.6, "lengthToBuy": 41.4, "mass": 2.02, "massToBuy": 2.22,
                        "resistance": 109.3, "resistanceHot": 133.3, "loss": 310},
            "secondary": {"length": 11.3, "lengthToBuy": 12.5, "mass": 0.98, "massToBuy": 1.08,
                          "resistance": 9.9, "resistanceHot": 12.1, "loss": 310},
            "copperLoss": 619, "meanCopperLoss": 155, "voltageDrop": 3.9,
            "steel": {"grossSection": 84.7, "netSection": 80.4, "sectionOff": null, "path": 688,
                      "mass": 42.3, "induction": 1.43, "loss": 104},
            "arcPower": 4224, "efficiency": 85.4, "meanHeat": 258})"},
        // The typed turn replaces the estimate; the window still gives the build and the steel.
        {{"--window", "60x60", "--turn-length", "480"}, R"({"legBuild": 27.8, "turnLength": 480,
            "primary": {"length": 39.8, "lengthToBuy": 43.8, "mass": 2.14, "massToBuy": 2.35,
                        "resistance": 115.7, "resistanceHot": 141.2, "loss": 328},
            "secondary": {"length": 12.0, "lengthToBuy": 13.2, "mass": 2.14, "massToBuy": 2.35,
                          "resistance": 10.5, "resistanceHot": 12.8, "loss": 328},
            "copperLoss": 656, "meanCopperLoss": 164, "voltageDrop": 4.1,
            "steel": {"grossSection": 84.7, "netSection": 80.4, "sectionOff": null, "path": 608,
                      "mass": 37.4, "induction": 1.43, "loss": 92},
            "arcPower": 4224, "efficiency": 85.0, "meanHeat": 256})"},
        // Without the window: no build and no steel, so no efficiency or heat.
        {{"--turn-length", "480"}, R"({"legBuild": null, "turnLength": 480,
            "primary": {"length": 39.8, "lengthToBuy": 43.8, "mass": 2.14, "massToBuy": 2.35,
                        "resistance": 115.7, "resistanceHot": 141.2, "loss": 328},
            "secondary": {"length": 12.0, "lengthToBuy": 13.2, "mass": 2.14, "massToBuy": 2.35,
                          "resistance": 10.5, "resistanceHot": 12.8, "loss": 328},
            "copperLoss": 656, "meanCopperLoss": 164, "voltageDrop": 4.1, "steel": null,
            "arcPower": 4224, "efficiency": null, "meanHeat": null})"},
        // A leg of 80 × 80 mm: 64 cm², 24 % less than the calculation's, at 1,89 T.
        {{"--window", "60x60", "--leg", "80x80"}, R"({"legBuild": 27.8, "turnLength": 407,
            "primary": {"length": 33.8, "lengthToBuy": 37.2, "mass": 1.81, "massToBuy": 1.99,
                        "resistance": 98.2, "resistanceHot": 119.8, "loss": 278},
            "secondary": {"length": 10.2, "lengthToBuy": 11.2, "mass": 1.81, "massToBuy": 1.99,
                          "resistance": 8.9, "resistanceHot": 10.9, "loss": 278},
            "copperLoss": 556, "meanCopperLoss": 139, "voltageDrop": 3.5,
            "steel": {"grossSection": 64.0, "netSection": 60.8, "sectionOff": -24, "path": 560,
                      "mass": 26.0, "induction": 1.89, "loss": 112},
            "arcPower": 4224, "efficiency": 86.3, "meanHeat": 251})"},
        {{"--core-type", "toroid", "--window-diameter", "80", "--toroid-size", "200x100"},
         R"({"legBuild": 29.3, "turnLength": 384,
            "primary": {"length": 45.0, "lengthToBuy": 49.5, "mass": 2.39, "massToBuy": 2.63,
                        "resistance": 131.6, "resistanceHot": 160.5, "loss": 368},
            "secondary": {"length": 13.5, "lengthToBuy": 14.8, "mass": 2.39, "massToBuy": 2.63,
                          "resistance": 11.8, "resistanceHot": 14.4, "loss": 368},
            "copperLoss": 735, "meanCopperLoss": 184, "voltageDrop": 4.6,
            "steel": {"grossSection": 60.0, "netSection": 57.0, "sectionOff": null, "path": 440,
                      "mass": 19.2, "induction": 1.43, "loss": 47},
            "arcPower": 4224, "efficiency": 84.4, "meanHeat": 231})"},
        {{"--core-type", "toroid", "--secondary", "aluminium", "--window-diameter", "90",
          "--toroid-size", "200×98"},
         R"({"legBuild": 35.3, "turnLength": 386,
            "primary": {"length": 45.2, "lengthToBuy": 49.7, "mass": 2.41, "massToBuy": 2.65,
                        "resistance": 132.2, "resistanceHot": 161.3, "loss": 370},
            "secondary": {"length": 13.5, "lengthToBuy": 14.9, "mass": 1.17, "massToBuy": 1.29,
                          "resistance": 11.8, "resistanceHot": 14.4, "loss": 370},
            "copperLoss": 739, "meanCopperLoss": 185, "voltageDrop": 4.6,
            "steel": {"grossSection": 53.9, "netSection": 51.2, "sectionOff": -11, "path": 456,
                      "mass": 17.8, "induction": 1.59, "loss": 54},
            "arcPower": 4224, "efficiency": 84.2, "meanHeat": 239})"},
    };
    // The toroid's gross section is the ring's cross-section: (200 − 80) / 2 × 100 = 6000 mm² =
    // 60,0 cm², and (200 − 90) / 2 × 98 = 5390 mm² = 53,9 cm², which is 11 % under 60,48. The 80 ×
    // 80 leg's 64 cm² is 24 % under 84,672 and carries 1,43 × 84,672 / 64 = 1,89 T. A typed turn
    // of 480 instead of 455 lengthens every wire in proportion.
    for (const auto &[args, expected] : cases) {
        // --current 160 and --build are shared by every case; each case's own options follow them.
        std::vector<std::string> all = {"--current", "160", "--build"};
        all.insert(all.end(), args.begin(), args.end());
        // PrintToString puts the whole argument list into the failure message, so a failing case
        // can be told apart.
        EXPECT_EQ(jsonOf(all)["build"], json::parse(expected)) << testing::PrintToString(all);
    }
}

// The reserve and the steel's loss each change only their own figures: with no reserve the
// wire to buy is the wire; twice the loss per kilogram is twice the steel's loss (91,6 W ->
// 183,3), which lowers the efficiency and raises the heat.
TEST(CliBuild, ReserveAndSteelLoss) {
    // Both runs use the same window. The changed run adds only --reserve 0 and --steel-loss 5,
    // twice the default 2,5 W/kg.
    const json plain = jsonOf({"--current", "160", "--build", "--window", "60x60"})["build"];
    json changed = jsonOf({"--current", "160", "--build", "--window", "60x60", "--reserve", "0",
                           "--steel-loss", "5"})["build"];
    // With no reserve, the wire to buy equals the wire wound, by length and by mass, for both
    // windings.
    for (const char *winding : {"primary", "secondary"}) {
        EXPECT_EQ(changed[winding]["lengthToBuy"], changed[winding]["length"]);
        EXPECT_EQ(changed[winding]["massToBuy"], changed[winding]["mass"]);
    }
    // Doubling 91,6 W gives 183,3, shown as 183. The efficiency becomes 4224 / (4224 + 622 +
    // 183,3) = 84,0 %, and the heat becomes 155,5 + 183,3 = 339 W.
    EXPECT_EQ(changed["steel"]["loss"], 183);
    EXPECT_EQ(changed["efficiency"], 84.0);
    EXPECT_EQ(changed["meanHeat"], 339);
    // Copying the plain values back over exactly the figures expected to move, then comparing the
    // whole objects, proves that nothing else moved.
    for (const char *figure : {"lengthToBuy", "massToBuy"}) {
        for (const char *winding : {"primary", "secondary"}) {
            changed[winding][figure] = plain[winding][figure];
        }
    }
    for (const char *figure : {"efficiency", "meanHeat"}) {
        changed[figure] = plain[figure];
    }
    changed["steel"]["loss"] = plain["steel"]["loss"];
    EXPECT_EQ(changed, plain);
}

// The build follows the duty rating as the wire and the window do. At ПВ 40 % S1 = 48,19277 ×
// 0,632 / 4 = 7,620 mm² and S2 = 25,298 mm²: with the turn typed, 39,84 m of 7,620 mm² copper
// weigh 2,70 kg and have 91,5 mΩ; the mean loss is 40 % of 519 W. The bigger sections build
// 30,0 mm on each leg.
TEST(CliBuild, FollowsTheDutyRating) {
    // With the turn typed, the wire lengths are those of the 480 mm case, so only the sections at
    // ПВ 40 % change the masses and resistances. The window still supplies the build and the
    // steel.
    const json build = jsonOf({"--current", "160", "--duty", "40", "--build", "--window", "60x60",
                               "--turn-length", "480"})["build"];
    // 30,0 mm against 27,8 at ПВ 25 %, because the larger sections take more room on each leg.
    EXPECT_EQ(build["legBuild"], 30.0);
    EXPECT_EQ(build["primary"]["mass"], 2.7);
    EXPECT_EQ(build["primary"]["resistance"], 91.5);
    EXPECT_EQ(build["secondary"]["resistance"], 8.3);
    EXPECT_EQ(build["copperLoss"], 519);
    // 207 is 40 % of the unrounded copper loss. The heat 299 − 207 ≈ 92 W is about the steel loss
    // of the ПВ 25 % case.
    EXPECT_EQ(build["meanCopperLoss"], 207);
    EXPECT_EQ(build["meanHeat"], 299);
}

TEST(CliBuild, TextOfTheWorkedExample) {
    // The rod example with an 80 × 80 mm leg. The build section is printed last, so ends_with
    // checks its full text: decimal commas, the 10 % reserve in the heading, and the section
    // reported 24 % under the calculation's.
    const CliRun r = runCli({"--current", "160", "--build", "--window", "60x60", "--leg", "80x80"});
    EXPECT_EQ(r.exit, kCompleted);
    EXPECT_TRUE(r.out.ends_with(
        "Намотка и потери, запас провода 10 %:\n"
        "  толщина намотки (мм): 27,8\n"
        "  средний виток (мм): 407\n"
        "  длина провода I обмотки (м): 33,8, купить 37,2\n"
        "  масса металла I обмотки (кг): 1,81, купить 1,99\n"
        "  сопротивление I обмотки (мОм): 98,2, при 75 °C 119,8\n"
        "  потери I обмотки при наибольшем токе (Вт): 278\n"
        "  длина провода II обмотки (м): 10,2, купить 11,2\n"
        "  масса металла II обмотки (кг): 1,81, купить 1,99\n"
        "  сопротивление II обмотки (мОм): 8,9, при 75 °C 10,9\n"
        "  потери II обмотки при наибольшем токе (Вт): 278\n"
        "  потери в обмотках при наибольшем токе (Вт): 556, в среднем при ПВ 25 %: 139\n"
        "  падение напряжения на сопротивлении обмоток при наибольшем токе (В): 3,5\n"
        "  сечение стали (см2): 64,0, чистое 60,8, на 24 % меньше расчётного\n"
        "  средняя магнитная линия (мм): 560\n"
        "  масса стали (кг): 26,0\n"
        "  индукция (Тл): 1,89\n"
        "  потери в стали при 2,5 Вт/кг (Вт): 112\n"
        "  мощность дуги при наибольшем токе (Вт): 4224\n"
        "  КПД при наибольшем токе (%): 86,3\n"
        "  средний нагрев при сварке с ПВ 25 % (Вт): 251\n"))
        << r.out;
    // The window's check comes before, as --window asks for it.
    EXPECT_EQ(r.out.find("Окно сердечника 60 × 60 мм"),
              runCli({"--current", "160", "--window", "60x60"}).out.find("Окно сердечника"));
    // Without a window, the turn line is marked as typed and there is no build line. The five
    // steel lines before the arc power and the efficiency and heat lines after it give way to one
    // closing line saying the core's sizes are missing.
    const CliRun typed = runCli({"--current", "160", "--build", "--turn-length", "480"});
    EXPECT_TRUE(typed.out.ends_with("Намотка и потери, запас провода 10 %:\n"
                                    "  средний виток (мм): 480, задан\n"
                                    "  длина провода I обмотки (м): 39,8, купить 43,8\n"
                                    "  масса металла I обмотки (кг): 2,14, купить 2,35\n"
                                    "  сопротивление I обмотки (мОм): 115,7, при 75 °C 141,2\n"
                                    "  потери I обмотки при наибольшем токе (Вт): 328\n"
                                    "  длина провода II обмотки (м): 12,0, купить 13,2\n"
                                    "  масса металла II обмотки (кг): 2,14, купить 2,35\n"
                                    "  сопротивление II обмотки (мОм): 10,5, при 75 °C 12,8\n"
                                    "  потери II обмотки при наибольшем токе (Вт): 328\n"
                                    "  потери в обмотках при наибольшем токе (Вт): 656, в "
                                    "среднем при ПВ 25 %: 164\n"
                                    "  падение напряжения на сопротивлении обмоток при "
                                    "наибольшем токе (В): 4,1\n"
                                    "  мощность дуги при наибольшем токе (Вт): 4224\n"
                                    "  сталь, КПД и нагрев: нет размеров сердечника\n"))
        << typed.out;
}

TEST(CliBuild, SweepColumns) {
    // 20:160:140 makes two designs, at 20 and 160 A. The 20 A design stops, so its row is empty
    // after the status. In the 160 A row, every column that needs a window is empty (legBuild, the
    // steel columns, efficiency and heat). Values holding a decimal comma are quoted because the
    // comma separates fields, and 12,0 m is written as 12.
    const CliRun csv =
        runCli({"--current", "20:160:140", "--csv", "--build", "--turn-length", "480"});
    EXPECT_EQ(csv.exit, kCompleted);
    EXPECT_EQ(csv.out,
              "current,status,error,overallPower,requiredPower,primaryTurns,secondaryTurns,"
              "primaryWireSection,secondaryWireSection,primaryMaxCurrent,"
              "buildLegBuild,buildTurnLength,buildPrimaryLength,buildPrimaryLengthToBuy,"
              "buildPrimaryMass,buildPrimaryMassToBuy,buildPrimaryResistance,"
              "buildPrimaryResistanceHot,buildPrimaryLoss,buildSecondaryLength,"
              "buildSecondaryLengthToBuy,buildSecondaryMass,buildSecondaryMassToBuy,"
              "buildSecondaryResistance,buildSecondaryResistanceHot,buildSecondaryLoss,"
              "buildCopperLoss,buildMeanCopperLoss,buildVoltageDrop,buildSteelGrossSection,"
              "buildSteelNetSection,buildSteelSectionOff,buildSteelPath,buildSteelMass,"
              "buildSteelInduction,buildSteelLoss,buildArcPower,buildEfficiency,buildMeanHeat\r\n"
              "20,Stopped,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n"
              "160,Completed,,10400,5600,83,25,6,20,\"48,19277\","
              ",480,\"39,8\",\"43,8\",\"2,14\",\"2,35\",\"115,7\",\"141,2\",328,"
              "12,\"13,2\",\"2,14\",\"2,35\",\"10,5\",\"12,8\",328,656,164,\"4,1\","
              ",,,,,,,4224,,\r\n");
    // Each design its own square leg and turn.
    const json sweep = jsonOf({"--current", "150:160:10", "--build", "--window", "60x60"});
    // In a 150:160:10 sweep, the second design is the 160 A worked example. The 150 A design gets
    // its own smaller square leg, so the 160 A section is not carried over.
    EXPECT_EQ(sweep[1]["build"]["turnLength"], 455);
    EXPECT_EQ(sweep[1]["build"]["steel"]["grossSection"], 84.7);
    EXPECT_LT(sweep[0]["build"]["steel"]["grossSection"], 84.7);
    // A one-design sweep printed as a table: the header holds the build columns, and the last row
    // ends with the arc power, efficiency and heat aligned under them.
    const CliRun table = runCli({"--current", "160:160:1", "--build", "--window", "60x60"});
    EXPECT_NE(table.out.find("  buildEfficiency  buildMeanHeat\n"), std::string::npos) << table.out;
    EXPECT_TRUE(table.out.ends_with("  4224             85,5            247\n")) << table.out;
}

// A design that failed, stopped, has no welding current, or a square leg beyond the leg's
// range (a core of 3000 cm²) gives no build.
TEST(CliBuild, NoneWithoutWindingsOrAMeanTurn) {
    // The four designs are failed (induction 0,0), stopped (a 25 A toroid), no welding current
    // (−30 A), and a 3000 cm² core whose square leg is out of range. Adding the build options and
    // --build must leave the text exactly as it was, and the JSON must still carry "build" as
    // null.
    const struct {
        std::vector<std::string> design, window, build;
    } runs[] = {
        {{"--current", "160", "--induction", "0,0"}, {"--window", "60x60"}, {}},
        {{"--current", "25", "--core-type", "toroid"},
         {"--window-diameter", "80"},
         {"--toroid-size", "200x100"}},
        {{"--current", "-30", "--core", "50", "--yes"}, {}, {"--turn-length", "480"}},
        {{"--current", "160", "--core", "3000"}, {"--window", "60x60"}, {}},
    };
    for (const auto &run : runs) {
        std::vector<std::string> plain = run.design;
        plain.insert(plain.end(), run.window.begin(), run.window.end());
        std::vector<std::string> built = plain;
        built.insert(built.end(), run.build.begin(), run.build.end());
        built.push_back("--build");
        EXPECT_EQ(runCli(built).out, runCli(plain).out) << testing::PrintToString(built);
        built.push_back("--json");
        // at throws when the key is missing, so this also requires the key to be written.
        EXPECT_EQ(json::parse(runCli(built).out).at("build"), nullptr);
    }
}

// The worked example: U1 220 V, U2 50 V, 120 A, a core of 40 cm² (N1 177, N2 40); 10 test
// turns give 6,6 V at 220 V, or the same at a measured 230 V.
TEST(CliTestWinding, JsonOfTheWorkedExample) {
    // Each case is appended to a design of 220 V, 50 V, 120 A and 40 cm². At 220 V, 6,6 V on 10
    // turns is 0,66 V a turn. That gives 220 / 0,66 = 333 primary turns, 50 / 0,66 = 75,8 → 76
    // secondary turns, and 76 × 0,66 = 50,2 V open. With @230, the turn's voltage is first scaled
    // to the design's mains: 0,66 × 220 / 230 = 0,631, giving 348 turns, 79 turns and 49,9 V. At
    // 15,8 V, 1,58 V a turn gives 139 and 32 turns, and 50,6 V.
    const std::pair<std::vector<std::string>, const char *> cases[] = {
        {{"--test-winding", "10:6,6"}, R"({"voltsPerTurn": 0.66, "primaryTurns": 333,
            "induction": 0.75, "saturated": false, "secondaryTurns": 76,
            "openCircuitVoltage": 50.2})"},
        {{"--test-winding=10:6,6@230"}, R"({"voltsPerTurn": 0.631, "primaryTurns": 348,
            "induction": 0.72, "saturated": false, "secondaryTurns": 79,
            "openCircuitVoltage": 49.9})"},
        // 1,58 V a turn: 1,58 / (0,023088 × 40 × 0,95) = 1,80 T, above 1,7 but not above 2.
        {{"--test-winding", "10:15,8"}, R"({"voltsPerTurn": 1.58, "primaryTurns": 139,
            "induction": 1.8, "saturated": true, "secondaryTurns": 32,
            "openCircuitVoltage": 50.6})"},
        {{"--test-winding", "10:15,8", "--saturation", "2"}, R"({"voltsPerTurn": 1.58,
            "primaryTurns": 139, "induction": 1.8, "saturated": false, "secondaryTurns": 32,
            "openCircuitVoltage": 50.6})"},
    };
    for (const auto &[args, expected] : cases) {
        std::vector<std::string> all = {"--mains",   "220", "--output", "50",
                                        "--current", "120", "--core",   "40"};
        all.insert(all.end(), args.begin(), args.end());
        const json j = jsonOf(all);
        // The design's own results keep the calculated 177 turns, written as a string, whatever
        // the test winding gives.
        EXPECT_EQ(j["results"]["primaryTurns"], "177");
        EXPECT_EQ(j["testWinding"], json::parse(expected)) << testing::PrintToString(all);
    }
}

TEST(CliTestWinding, Text) {
    const std::vector<std::string> design = {"--mains",   "220", "--output", "50",
                                             "--current", "120", "--core",   "40"};
    // Both texts compare the result with the design's 40 secondary turns: 79 is 39 more and 32 is
    // 8 fewer. At 1,80 T, the induction line names the 1,7 T limit it exceeds.
    const std::pair<std::string, std::string> cases[] = {
        {"10:6,6@230", "Пробная обмотка: витков 10, 6,6 В при сети 230 В:\n"
                       "  напряжение на виток при сети 220 В (В): 0,631\n"
                       "  витков I обмотки: 348\n"
                       "  индукция (Тл): 0,72\n"
                       "  витков II обмотки на 50 В: 79, напряжение холостого хода 49,9 В\n"
                       "  II обмотка: на 39 витков больше, чем в расчёте\n"},
        {"10:15,8", "Пробная обмотка: витков 10, 15,8 В при сети 220 В:\n"
                    "  напряжение на виток при сети 220 В (В): 1,580\n"
                    "  витков I обмотки: 139\n"
                    "  индукция (Тл): 1,80, выше предела насыщения 1,7 Тл\n"
                    "  витков II обмотки на 50 В: 32, напряжение холостого хода 50,6 В\n"
                    "  II обмотка: на 8 витков меньше, чем в расчёте\n"},
    };
    for (const auto &[test, expected] : cases) {
        std::vector<std::string> args = design;
        // The same design without the option, used to show that the block only inserts its own
        // text.
        const std::string plain = runCli(args).out;
        args.insert(args.end(), {"--test-winding", test});
        CliRun r = runCli(args);
        EXPECT_EQ(r.exit, kCompleted);
        // After the results and before what --core adds.
        const std::size_t at = r.out.find(expected);
        ASSERT_NE(at, std::string::npos) << r.out;
        // The block's text starts exactly where the plain run's core-section note starts. Removing
        // it must give back the plain output unchanged.
        EXPECT_EQ(at, plain.find("Сечение сердечника рассчитано")) << r.out;
        EXPECT_EQ(r.out.erase(at, expected.size()), plain);
    }
}

TEST(CliTestWinding, SweepColumnsAndNoneWithoutWindings) {
    // 20:120:100 makes a stopped 20 A design and the 120 A worked one. The test-winding columns
    // come before those of --core, and the stopped row is empty after its status.
    const CliRun csv = runCli({"--mains", "220", "--output", "50", "--current", "20:120:100",
                               "--core", "40", "--test-winding", "10:6,6", "--csv"});
    EXPECT_TRUE(csv.out.starts_with("current,status,error,overallPower,requiredPower,"
                                    "primaryTurns,secondaryTurns,primaryWireSection,"
                                    "secondaryWireSection,primaryMaxCurrent,"
                                    "testWindingVoltsPerTurn,testWindingPrimaryTurns,"
                                    "testWindingInduction,testWindingSaturated,"
                                    "testWindingSecondaryTurns,"
                                    "testWindingOpenCircuitVoltage,coreCurrentBySection,"
                                    "coreCurrentByWindow,coreLimitedBy\r\n"
                                    "20,Stopped,,,,,,,,,,,,,,,,,\r\n"))
        << csv.out;
    // The 120 A row ends with the worked figures: 0,66 V, 333 turns, 0,75 T, not saturated, 76
    // turns and 50,2 V. Decimal-comma values are quoted, and --core's own columns follow.
    EXPECT_TRUE(csv.out.ends_with(",\"0,66\",333,\"0,75\",false,76,\"50,2\",75,,section\r\n"))
        << csv.out;
    // A failed and a stopped design: --test-winding must add no text and must leave testWinding
    // null in the JSON.
    const std::vector<std::string> runs[] = {
        {"--current", "160", "--induction", "0,0"},   // failed
        {"--current", "25", "--core-type", "toroid"}, // stopped
    };
    for (const auto &args : runs) {
        std::vector<std::string> tested = args;
        tested.insert(tested.end(), {"--test-winding", "10:6,6"});
        EXPECT_EQ(runCli(tested).out, runCli(args).out) << testing::PrintToString(tested);
        tested.push_back("--json");
        EXPECT_EQ(json::parse(runCli(tested).out).at("testWinding"), nullptr);
    }
}

// Mains of 40 V are no measured mains: the measured ones must be given.
TEST(CliTestWinding, DesignMainsOutOfTheMeasuredRange) {
    // --yes lets the design run at 40 V mains. The test winding cannot use 40 V as measured mains,
    // so it prints one line asking for @M, the exit stays completed, and testWinding is null.
    const std::vector<std::string> design = {"--mains",   "40",  "--output", "50",
                                             "--current", "100", "--yes"};
    std::vector<std::string> args = design;
    args.insert(args.end(), {"--test-winding", "10:6,6"});
    const CliRun r = runCli(args);
    EXPECT_EQ(r.exit, kCompleted);
    EXPECT_EQ(r.out, runCli(design).out + "Пробная обмотка: напряжение сети 40 В не от 50 до "
                                          "1000 В, укажите измеренное: --test-winding N:U@M\n");
    EXPECT_EQ(jsonOf(args)["testWinding"], nullptr);
    // Typed explicitly, 40 V is rejected as a usage error instead of drawing the hint.
    expectUsageError({"--test-winding", "10:6,6@40"}, "the mains 40 is out of range");
    // Replaces the last argument with measured mains of 220 V, which gives the worked 220 / 0,66 =
    // 333 turns.
    args.back() = "10:6,6@220";
    EXPECT_EQ(jsonOf(args)["testWinding"]["primaryTurns"], 333);
}

TEST(CliOptions, BuildAndTestWindingForms) {
    // Neither block is created unless its own option is given.
    const Options plain = parseOptions({"--current", "160"});
    EXPECT_FALSE(plain.find<BuildBlock>());
    EXPECT_FALSE(plain.find<TestWindingBlock>());
    // --leg= uses a decimal comma and a capital X, giving a width of 60,5 and a thickness of 40.
    const Options build = parseOptions({"--current", "160", "--build", "--window", "60x60",
                                        "--leg=60,5X40", "--reserve", "0", "--steel-loss", "10"});
    ASSERT_TRUE(build.find<BuildBlock>());
    const BuildOptions &o = build.find<BuildBlock>()->options;
    ASSERT_TRUE(o.size);
    EXPECT_EQ(std::get<calculator::RodLeg>(*o.size).width, 60.5);
    EXPECT_EQ(std::get<calculator::RodLeg>(*o.size).thickness, 40);
    EXPECT_EQ(o.reserve, 0);
    EXPECT_EQ(o.steelLoss, 10);
    EXPECT_FALSE(o.turnLength);
    // 5000 mm is the top of --turn-length's range and is accepted. The defaults are a 10 % reserve
    // and 2,5 W/kg, with no leg and no window.
    const Options typed = parseOptions({"--current", "160", "--build", "--turn-length", "5000"});
    ASSERT_TRUE(typed.find<BuildBlock>());
    const BuildOptions &defaults = typed.find<BuildBlock>()->options;
    EXPECT_EQ(defaults.turnLength, 5000);
    EXPECT_EQ(defaults.reserve, 10);
    EXPECT_EQ(defaults.steelLoss, 2.5);
    EXPECT_FALSE(defaults.size);
    EXPECT_FALSE(defaults.window);

    // Edge values that parse: one turn at 1000 V, 1000 turns at 0,01 V with 50 V mains, and
    // --saturation given before --test-winding. Without --saturation, the limit is 1,7 T.
    const struct {
        std::vector<std::string> args;
        std::int64_t turns;
        double voltage;
        std::optional<double> mains;
        double saturation;
    } tests[] = {
        {{"--test-winding", "1:1000"}, 1, 1000, std::nullopt, 1.7},
        {{"--test-winding", "1000:0,01@50", "--saturation", "1"}, 1000, 0.01, 50, 1},
        {{"--saturation=2", "--test-winding", "10:6,6@1000"}, 10, 6.6, 1000, 2},
    };
    for (const auto &c : tests) {
        std::vector<std::string> args = {"--current", "160"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // SCOPED_TRACE adds the argument list to every failure below it in this iteration.
        SCOPED_TRACE(testing::PrintToString(args));
        const Options options = parseOptions(args);
        const TestWindingBlock *test = options.find<TestWindingBlock>();
        ASSERT_TRUE(test);
        EXPECT_EQ(test->options.turns, c.turns);
        EXPECT_EQ(test->options.voltage, c.voltage);
        EXPECT_EQ(test->options.mainsVoltage, c.mains);
        EXPECT_EQ(test->options.saturation, c.saturation);
    }
}

TEST(CliOptions, BuildAndTestWindingUsageErrorsNameTheOption) {
    // withToroid starts with --build and a toroid with an 80 mm hole, so the toroid-size checks
    // are reached.
    const std::string toroid80[] = {"--core-type", "toroid", "--window-diameter", "80"};
    const auto withToroid = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"--build"};
        args.insert(args.end(), std::begin(toroid80), std::end(toroid80));
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The shared tail of every message for a malformed --test-winding. Some entries give only this
    // tail, or only the start of a message.
    const std::string form = "is not TURNS:VOLTS or TURNS:VOLTS@MAINS (10:6,6 or 10:6,6@230)";
    // First, each option used without what it depends on names itself. Then come clashes between
    // rod and toroid sizes, and the parsing of sizes and numbers, where only a decimal comma is
    // taken, so 92.5 and 2.5 are refused. Last, each range is tested just outside its bounds: 4,9
    // and 500,1 mm for a leg, 19,9 and 5001 for the turn, −1 and 100,1 %, 0,49 and 10,1 W/kg, 0,
    // 10,5 and 1001 turns, 0 and 1000,1 V, 49,9 and 1001 V of mains, and 2,01 T.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--leg", "92x92"}, "--leg needs --build"},
        {{"--toroid-size", "200x100"}, "--toroid-size needs --build"},
        {{"--turn-length", "480"}, "--turn-length needs --build"},
        {{"--reserve", "10"}, "--reserve needs --build"},
        {{"--steel-loss", "2"}, "--steel-loss needs --build"},
        {{"--build=1"}, "--build takes no value"},
        {{"--build"}, "--build needs the mean turn: --window WxH or --turn-length L"},
        {withToroid({}), "--build needs the mean turn: --window-diameter D with --toroid-size DxH"},
        {{"--build", "--core-type", "toroid", "--toroid-size", "200x100", "--turn-length", "480"},
         "--toroid-size needs --window-diameter"},
        {withToroid({"--toroid-size", "80x100"}),
         "--toroid-size: the outer diameter 80 mm is not more than the hole's 80 mm"},
        {withToroid({"--toroid-size", "1000,5x100"}),
         "--toroid-size: 1000,5x100 mm is out of range (more than 0, at most 1000 mm)"},
        {withToroid({"--toroid-size", "200x4,9"}), "--toroid-size: 200x4,9 mm is out of range"},
        {withToroid({"--toroid-size", "200"}), "--toroid-size: \"200\" is not DIAMETERxHEIGHT"},
        {withToroid({"--leg", "92x92"}), "--leg is a rod core's leg"},
        {{"--build", "--window", "60x60", "--toroid-size", "200x100"},
         "--toroid-size is a toroid's size"},
        {{"--build", "--turn-length", "480", "--leg", "92x92"}, "--leg needs --window"},
        {{"--build", "--window", "60x60", "--leg", "92"}, "--leg: \"92\" is not WIDTHxTHICKNESS"},
        {{"--build", "--window", "60x60", "--leg", "4,9x92"},
         "--leg: 4,9x92 mm is out of range (5 to 500 mm)"},
        {{"--build", "--window", "60x60", "--leg", "92x500,1"}, "--leg: 92x500,1 mm is out of"},
        {{"--build", "--window", "60x60", "--leg", "92.5x92"},
         "--leg: \"92.5x92\" is not a size in millimetres (decimal comma: 60,5)"},
        {{"--build", "--turn-length", "19,9"},
         "--turn-length: 19,9 is out of range (20 to 5000 mm)"},
        {{"--build", "--turn-length", "5001"}, "--turn-length: 5001 is out of range"},
        {{"--build", "--turn-length", "480mm"}, "--turn-length: \"480mm\" is not a number"},
        {{"--build", "--window", "60x60", "--reserve", "-1"},
         "--reserve: -1 is out of range (0 to 100 %)"},
        {{"--build", "--window", "60x60", "--reserve", "100,1"}, "--reserve: 100,1 is out of"},
        {{"--build", "--window", "60x60", "--steel-loss", "0,49"},
         "--steel-loss: 0,49 is out of range (0,5 to 10 W/kg)"},
        {{"--build", "--window", "60x60", "--steel-loss", "10,1"}, "--steel-loss: 10,1 is out of"},
        {{"--build", "--window", "60x60", "--steel-loss", "2.5"},
         "--steel-loss: \"2.5\" is not a number (decimal comma: 1,3)"},
        {{"--build", "--turn-length", "480", "--fill", "0,3"},
         "--fill needs --window or --window-diameter"},
        {{"--test-winding", "10"}, "--test-winding: \"10\" " + form},
        {{"--test-winding", ""}, "--test-winding: \"\" " + form},
        {{"--test-winding", "10:6,6:1"}, "--test-winding: \"10:6,6:1\" " + form},
        {{"--test-winding", "10:6,6@230@240"}, form},
        {{"--test-winding", "10:6.6"}, "--test-winding: \"10:6.6\" " + form},
        {{"--test-winding", "10:6,6@"}, form},
        {{"--test-winding", "ten:6,6"}, form},
        {{"--test-winding", "0:6,6"},
         "--test-winding: the turns 0 is out of range (a whole number, 1 to 1000)"},
        {{"--test-winding", "10,5:6,6"}, "--test-winding: the turns 10,5 is out of range"},
        {{"--test-winding", "1001:6,6"}, "--test-winding: the turns 1001 is out of range"},
        {{"--test-winding", "10:0"},
         "--test-winding: the voltage 0 is out of range (more than 0, at most 1000 V)"},
        {{"--test-winding", "10:1000,1"}, "--test-winding: the voltage 1000,1 is out of range"},
        {{"--test-winding", "10:6,6@49,9"},
         "--test-winding: the mains 49,9 is out of range (50 to 1000 V)"},
        {{"--test-winding", "10:6,6@1001"}, "--test-winding: the mains 1001 is out of range"},
        {{"--saturation", "1,8"}, "--saturation needs --taps or --test-winding"},
        {{"--test-winding", "10:6,6", "--saturation", "2,01"},
         "--saturation: 2,01 is out of range (1 to 2 T)"},
    };
    for (const auto &[args, message] : bad) {
        expectUsageError(args, message);
    }
}

} // namespace
} // namespace zolvan::cli
