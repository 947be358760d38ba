// The table of the window "Регулировка тока": laid out at both DPIs with the
// longest texts each column, result and note can show (its frames and fixed
// texts are checked with every window's table).
#include "calculator/app/control_ids.h"
#include "calculator/app/regulation_window_controls.h"
#include "calculator/core/test_designs.h"
#include "common/win/wide.h"
#include "tests/driver/layout_check.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zolvan::calculator {
namespace {

TypedInputs inputs(std::string saturation, std::array<std::string, kMostTaps> taps,
                   std::string from, std::string to, std::string step) {
    return {.saturation = std::move(saturation),
            .taps = std::move(taps),
            .chokeFrom = std::move(from),
            .chokeTo = std::move(to),
            .chokeStep = std::move(step)};
}

// Every text each column, result and note shows over designs and inputs
// that give the longest ones: every warning on every row, limits with two
// decimals, ten rows without an arc, the widest electrodes (at 32767 A), each
// note.
std::map<int, std::set<std::string>> shownTexts() {
    Windings lowMains = windingsAt("160");
    lowMains.mainsVoltage = 100; // no arc above 220 A
    const Windings designs[] = {
        windingsAt("160"),
        windingsAt(
            "500",
            {.coreType = 1, .primaryMaterial = 1, .secondaryMaterial = 1, .coreSection = ""}),
        windingsAt(
            "160",
            {.coreType = 0, .primaryMaterial = 0, .secondaryMaterial = 0, .coreSection = "30"}),
        lowMains,
        windingsWithoutCopper(),
    };
    const TypedInputs typed[] = {
        inputs("1,7", {"76", "70", "66", "26", "84"}, "160", "64", "20"),
        inputs("1,01", {"2", "3", "4", "5", "6"}, "32767", "32758", "1"),
        inputs("1,55", {"32767", "1", "", "", ""}, "0,1", "1", "0,1"),
        inputs("", {"x", "", "", "", ""}, "", "", ""),
        inputs("2,5", {"", "", "0", "", ""}, "1", "200", "1"),
        inputs("1,7", {}, "1", "200", "10"),
        inputs("1,7", {}, "-1", "1", "1"),
        inputs("1,7", {}, "300", "1000", "70,5"),
    };
    std::map<int, std::set<std::string>> texts;
    for (const Windings &w : designs) {
        for (const TypedInputs &in : typed) {
            for (const auto &[id, text] : regulationWindowTexts(regulationView(w, in))) {
                texts[id].insert(text);
            }
            if (const auto proposal = proposeTaps(w, in)) {
                texts[regulation::TapNote].insert(proposal->note);
            }
        }
    }
    return texts;
}

TEST(RegulationWindowLayout, EveryTextFitsItsControlWholeAtBothDpis) {
    const auto texts = shownTexts();
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(testing::Message() << "at " << dpi);
        const driver::LaidOutTable controls(regulationWindowControls(), dpi);
        for (const auto &[id, shown] : texts) {
            HWND control = controls[id];
            ASSERT_NE(control, nullptr) << id;
            RECT room{};
            GetClientRect(control, &room);
            for (const std::string &text : shown) {
                // Lines wrapped by the control would push the rows apart.
                const SIZE extent = driver::textExtent(control, win::widen(text));
                EXPECT_LE(extent.cx, room.right) << "control " << id << ": " << text;
                EXPECT_LE(extent.cy, room.bottom) << "control " << id << ": " << text;
            }
        }
    }
}

// Each table's headings stand over their columns, left to right, and no
// column runs into the next one.
TEST(RegulationWindowLayout, EachHeadingOverItsColumnAndTheColumnsApart) {
    std::map<int, TwipsRect> rects;
    for (const win::ControlSpec &spec : regulationWindowControls()) {
        rects[spec.id] = spec.rect;
    }
    namespace r = regulation;
    const std::vector<std::pair<int, int>> tables[] = {
        {{r::TurnsHeading, r::TapTurns},
         {r::VoltageHeading, r::TapVoltage},
         {r::InductionHeading, r::TapInduction},
         {r::TapWarningsHeading, r::TapWarnings}},
        {{r::CurrentHeading, r::ChokeCurrent},
         {r::ElectrodeHeading, r::ChokeElectrode},
         {r::ArcVoltageHeading, r::ChokeArcVoltage},
         {r::ReactanceHeading, r::ChokeReactance},
         {r::InductanceHeading, r::ChokeInductance},
         {r::ChokeWarningsHeading, r::ChokeWarnings}},
    };
    for (const auto &columns : tables) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto [heading, column] = columns[i];
            ASSERT_TRUE(rects.count(heading) && rects.count(column)) << heading;
            EXPECT_EQ(rects[heading].left, rects[column].left) << heading;
            EXPECT_EQ(rects[heading].width, rects[column].width) << heading;
            EXPECT_LT(rects[heading].top, rects[column].top) << heading;
            if (i > 0) {
                const TwipsRect &before = rects[columns[i - 1].second];
                EXPECT_LT(before.left + before.width, rects[column].left) << column;
            }
        }
    }
}

// Every input box the window fills and reads is in the table, and every
// control of the table with a tab place is one of them or a button.
TEST(RegulationWindowLayout, InputBoxesAreTheTablesTabStops) {
    std::set<int> inputs{regulation::ProposeTaps, regulation::Close};
    for (const TypedBox &box : regulationInputBoxes()) {
        inputs.insert(box.id);
    }
    std::set<int> tabStops;
    for (const win::ControlSpec &spec : regulationWindowControls()) {
        if (spec.tabPlace >= 0) {
            tabStops.insert(spec.id);
        }
    }
    EXPECT_EQ(tabStops, inputs);
}

// Each box holds its own text: the taps' boxes in the order of the taps.
TEST(RegulationWindowLayout, EachBoxHoldsItsOwnText) {
    TypedInputs in;
    std::set<const std::string *> texts;
    for (const TypedBox &box : regulationInputBoxes()) {
        EXPECT_TRUE(texts.insert(&box.text(in)).second) << box.id;
    }
    const int taps[kMostTaps] = {regulation::Tap1, regulation::Tap2, regulation::Tap3,
                                 regulation::Tap4, regulation::Tap5};
    for (std::size_t i = 0; i < kMostTaps; ++i) {
        const int id = taps[i];
        bool found = false;
        for (const TypedBox &box : regulationInputBoxes()) {
            found = found || (box.id == id && &box.text(in) == &in.taps[i]);
        }
        EXPECT_TRUE(found) << "tap " << i + 1;
    }
}

} // namespace
} // namespace zolvan::calculator
