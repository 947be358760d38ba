// The help context numbers that F1 asks for, from the window's own tables.
#include "calculator/app/control_ids.h"
#include "calculator/app/main_window_controls.h"

#include <gtest/gtest.h>

#include <map>

namespace zolvan::calculator {
namespace {

TEST(MainWindowHelp, ControlsCarryTheirHelpNumbers) {
    const std::map<int, int> numbered = {{Text4, 1}, {Text3, 2},  {Text2, 3},
                                         {Text1, 4}, {Combo3, 5}, {Text10, 6}};
    for (const win::ControlSpec &spec : mainWindowControls()) {
        const auto it = numbered.find(spec.id);
        EXPECT_EQ(spec.helpContext, it == numbered.end() ? 0 : it->second) << spec.name;
    }
}

TEST(MainWindowHelp, MenusCarryTheirHelpNumbers) {
    EXPECT_EQ(menuHelpContext(0, true), 7); // "Файл"
    EXPECT_EQ(menuHelpContext(1, true), 8); // "Помощь"
    const std::pair<int, int> items[] = {
        {MFsave, 7}, {MFprint, 7}, {MFexit, 6}, {MHelpHTML, 8}, {MHabout, 8},
    };
    for (const auto &[item, context] : items) {
        EXPECT_EQ(menuHelpContext(static_cast<unsigned>(item), false), context) << item;
    }
}

} // namespace
} // namespace zolvan::calculator
