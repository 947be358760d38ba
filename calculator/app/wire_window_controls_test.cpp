// The table of the window "Провод и окно": laid out at both DPIs for both
// core types, with the longest texts each box and the verdict can show (its
// frames and fixed texts are checked with every window's table).
#include "calculator/app/control_ids.h"
#include "calculator/app/wire_window_controls.h"
#include "calculator/core/test_designs.h"
#include "common/win/wide.h"
#include "tests/driver/layout_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zolvan::calculator {
namespace {

Windings design(const char *current, std::int16_t coreType, std::int16_t material = 0) {
    return windingsAt(current, {.coreType = coreType,
                                .primaryMaterial = material,
                                .secondaryMaterial = material,
                                .coreSection = ""});
}

// Every text each box shows over designs and inputs that give the longest
// ones: a wrong or missing input, thick and thin wire, a huge window, the
// duty's extremes.
std::map<int, std::set<std::string>> shownTexts(std::int16_t coreType) {
    // 27 A: the least current whose suggested core a toroid takes.
    const Windings designs[] = {design("160", coreType), design("500", coreType, 1),
                                design("27", coreType), windingsWithoutCopper()};
    const TypedInputs inputs[] = {
        {"60", "60", "80", "0,3", "2", "2,5"},
        {"1000", "1000", "1000", "0,8", "0,01", "0,1"},
        {"0,1", "0,1", "0,1", "0,05", "", ""},
        {",", "1001", "-1", "0,81", "0,009", "0,05"},
        {"", "", "", "", "", "2,5"},
        {"60", "60", "80", "", "100", "100"},
        // ПВ and the densities: wrong, missing, at their far ends.
        {"60", "60", "80", "0,3", "2", "2,5", "4", "11", "0,5"},
        {"60", "60", "80", "0,3", "2", "2,5", "25", "4", "10,5"},
        {"60", "60", "80", "0,3", "2", "2,5", "25", "4", ""},
        {"60", "60", "80", "0,3", "2", "2,5", "5", "10", "10"},
        {"1000", "1000", "1000", "0,8", "", "", "100", "1", "1"},
        {"10", "10", "10", "0,3", "", "", "", "", ""},
    };
    std::map<int, std::set<std::string>> texts;
    for (const Windings &w : designs) {
        for (const TypedInputs &in : inputs) {
            for (const auto &[id, text] : wireWindowTexts(wireWindowView(w, in))) {
                texts[id].insert(text);
            }
        }
    }
    return texts;
}

TEST(WireWindowLayout, LabelsEndBeforeTheirBoxesAndEveryTextFitsItsBoxAtBothDpis) {
    for (const std::int16_t coreType : {0, 1}) {
        for (const int dpi : {96, 144}) {
            SCOPED_TRACE(testing::Message() << "core type " << coreType << " at " << dpi);
            const driver::LaidOutTable controls(wireWindowControls(coreTypeOf(coreType)), dpi);
            EXPECT_THAT(controls.labelsRunningIntoNeighbours(), testing::IsEmpty());
            for (const auto &[id, texts] : shownTexts(coreType)) {
                HWND box = controls[id];
                ASSERT_NE(box, nullptr) << id;
                for (const std::string &text : texts) {
                    SetWindowTextW(box, win::widen(text).c_str());
                    RECT room{};
                    if (id == wire::Verdict || id == wire::CoreLimit) {
                        GetClientRect(box, &room);
                    } else {
                        SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
                    }
                    EXPECT_LE(driver::textWidth(box, win::widen(text)), room.right - room.left)
                        << "box " << id << ": " << text;
                }
            }
        }
    }
}

// Every input box the window fills and reads is in the table, and every box
// of the table with a tab place is one of them or the button.
TEST(WireWindowLayout, InputBoxesAreTheTablesTabStops) {
    for (const std::int16_t coreType : {0, 1}) {
        std::set<int> inputs;
        for (const TypedBox &box : wireInputBoxes(coreTypeOf(coreType))) {
            inputs.insert(box.id);
        }
        inputs.insert(wire::Close);
        std::set<int> tabStops;
        for (const win::ControlSpec &spec : wireWindowControls(coreTypeOf(coreType))) {
            if (spec.tabPlace >= 0) {
                tabStops.insert(spec.id);
            }
        }
        EXPECT_EQ(tabStops, inputs) << "core type " << coreType;
    }
}

} // namespace
} // namespace zolvan::calculator
