// The table of the window "Намотка и потери": laid out at both DPIs for both
// core types with the longest texts each box and note can show (its frames
// and fixed texts are checked with every window's table), and the boxes it
// binds to the store.
#include "calculator/app/control_ids.h"
#include "calculator/app/winding_window_controls.h"
#include "calculator/core/test_designs.h"
#include "common/win/wide.h"
#include "tests/driver/layout_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace zolvan::calculator {
namespace {

Windings design(const char *current, std::int16_t coreType, std::int16_t material = 0) {
    return windingsAt(current, {.coreType = coreType,
                                .primaryMaterial = material,
                                .secondaryMaterial = material,
                                .coreSection = ""});
}

// A leg (or a toroid's height) `size` square, a toroid `outer` wide, a
// window (or hole) `window` square, and a test winding.
TypedInputs typed(const char *size, const char *outer, const char *window, const char *turn,
                  const char *test, const char *testVoltage, const char *mains) {
    TypedInputs in;
    in.legWidth = in.stackThickness = in.toroidHeight = size;
    in.toroidDiameter = outer;
    in.windowWidth = in.windowHeight = in.windowDiameter = window;
    in.turnLength = turn;
    in.testTurns = test;
    in.testVoltage = testVoltage;
    in.measuredMains = mains;
    return in;
}

// Every text each result and note shows over designs and inputs that give
// the longest ones: the figures' far ends, every note that says what is
// missing or wrong.
std::map<int, std::set<std::string>> shownTexts(std::int16_t coreType) {
    // 27 A: the least current whose suggested core a toroid takes.
    const Windings designs[] = {design("160", coreType), design("500", coreType, 1),
                                design("27", coreType), windingsWithoutCopper()};
    std::vector<TypedInputs> inputs = {
        typed("", "200", "60", "", "10", "6,6", ""),
        typed("500", "1000", "999", "5000", "1", "1000", "50"),
        typed("5", "1000", "1000", "", "1000", "0,001", "1000"),
        typed("5", "5", "0,1", "20", "7", "1", "1000"),
        typed("4", "1001", "1001", "19", "0", "0", "49"),
        typed("", "", "", "", "", "", ""),
        typed("", "50", "60", "", "10,5", "x", "1001"),
        typed("500", "", "", "480", "10", "", ""),
    };
    const auto with = [](TypedInputs in, std::string TypedInputs::*field, const char *text) {
        in.*field = text;
        return in;
    };
    const TypedInputs base = inputs.front();
    for (const auto &[field, text] :
         std::initializer_list<std::pair<std::string TypedInputs::*, const char *>>{
             {&TypedInputs::duty, "101"},
             {&TypedInputs::duty, ""},
             {&TypedInputs::copperDensity, "0,9"},
             {&TypedInputs::aluminiumDensity, ""},
             {&TypedInputs::fillLimit, "0,9"},
             {&TypedInputs::fillLimit, ""},
             {&TypedInputs::reserve, "101"},
             {&TypedInputs::reserve, ""},
             {&TypedInputs::steelLoss, "11"},
             {&TypedInputs::steelLoss, ""},
             {&TypedInputs::saturation, "2,1"},
             {&TypedInputs::saturation, ""},
             {&TypedInputs::toroidDiameter, "50"},
             {&TypedInputs::toroidDiameter, ""},
             {&TypedInputs::toroidHeight, "501"},
         }) {
        inputs.push_back(with(base, field, text));
    }
    std::map<int, std::set<std::string>> texts;
    for (const Windings &w : designs) {
        for (const TypedInputs &in : inputs) {
            for (const auto &[id, text] : windingWindowTexts(windingWindowView(w, in))) {
                texts[id].insert(text);
            }
        }
    }
    return texts;
}

TEST(WindingWindowLayout, LabelsEndBeforeTheirBoxesAndEveryTextFitsAtBothDpis) {
    for (const std::int16_t coreType : {0, 1}) {
        const auto texts = shownTexts(coreType);
        for (const int dpi : {96, 144}) {
            SCOPED_TRACE(testing::Message() << "core type " << coreType << " at " << dpi);
            const std::vector<win::ControlSpec> specs = windingWindowControls(coreTypeOf(coreType));
            const driver::LaidOutTable controls(specs, dpi);
            EXPECT_THAT(controls.labelsRunningIntoNeighbours(), testing::IsEmpty());
            for (const auto &[id, shown] : texts) {
                HWND control = controls[id];
                ASSERT_NE(control, nullptr) << id;
                const auto spec = std::find_if(specs.begin(), specs.end(),
                                               [id](const auto &s) { return s.id == id; });
                for (const std::string &text : shown) {
                    SetWindowTextW(control, win::widen(text).c_str());
                    if (spec->kind == win::ControlKind::Edit) {
                        RECT room{};
                        SendMessageW(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
                        EXPECT_LE(driver::textWidth(control, win::widen(text)),
                                  room.right - room.left)
                            << "box " << id << ": " << text;
                    } else {
                        // A note wraps within its lines and shows whole.
                        EXPECT_THAT(controls.faults(), testing::IsEmpty()) << text;
                    }
                }
                SetWindowTextW(control, L"");
            }
        }
    }
}

// Every input box the window fills and reads is in the table, and every box
// of the table with a tab place is one of them or the button.
TEST(WindingWindowLayout, InputBoxesAreTheTablesTabStops) {
    for (const std::int16_t coreType : {0, 1}) {
        std::set<int> inputs{winding::Close};
        for (const TypedBox &box : windingInputBoxes(design("160", coreType))) {
            inputs.insert(box.id);
        }
        std::set<int> tabStops;
        for (const win::ControlSpec &spec : windingWindowControls(coreTypeOf(coreType))) {
            if (spec.tabPlace >= 0) {
                tabStops.insert(spec.id);
            }
        }
        EXPECT_EQ(tabStops, inputs) << "core type " << coreType;
    }
}

// A rod core's leg boxes show the design's square leg while the store holds
// nothing, and keep nothing when that is what they show, so that the next
// design's leg takes their place; the measured mains likewise the design's
// mains. Every other box shows and keeps what is typed.
TEST(WindingWindowLayout, DesignsFiguresShowInTheirEmptyBoxes) {
    TypedInputs in;
    const std::map<int, std::string> defaults = {{winding::LegWidth, "92,0"},
                                                 {winding::StackThickness, "92,0"},
                                                 {winding::MeasuredMains, "220"}};
    std::set<const std::string *> held;
    for (const TypedBox &box : windingInputBoxes(design("160", 0))) {
        SCOPED_TRACE(box.id);
        EXPECT_TRUE(held.insert(&box.text(in)).second) << "two boxes hold one text";
        const auto byDefault = defaults.find(box.id);
        if (byDefault == defaults.end()) {
            EXPECT_EQ(box.shown(""), "");
            EXPECT_EQ(box.stored("92,0"), "92,0");
            continue;
        }
        EXPECT_EQ(box.shown(""), byDefault->second);
        EXPECT_EQ(box.shown("80"), "80");
        EXPECT_EQ(box.stored(byDefault->second), "");
        EXPECT_EQ(box.stored("80"), "80");
        EXPECT_EQ(box.stored(""), "");
    }
    for (const TypedBox &box : windingInputBoxes(design("160", 1))) {
        if (box.id != winding::MeasuredMains) {
            EXPECT_EQ(box.shown(""), "") << box.id;
        }
    }
}

} // namespace
} // namespace zolvan::calculator
