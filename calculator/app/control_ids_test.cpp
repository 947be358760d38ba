// The ids of all the calculator's windows together: the end-to-end tests
// and the help find a control by its id alone, so an id in two windows
// would name the wrong control.
#include "calculator/app/about_box_controls.h"
#include "calculator/app/control_ids.h"
#include "calculator/app/main_window_controls.h"
#include "calculator/app/regulation_window_controls.h"
#include "calculator/app/winding_window_controls.h"
#include "calculator/app/wire_window_controls.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zolvan::calculator {
namespace {

// A window's ids with the names of their controls, from each of its tables.
using WindowIds = std::map<int, std::string>;

WindowIds idsOf(const std::vector<std::vector<win::ControlSpec>> &tables) {
    WindowIds ids;
    for (const auto &table : tables) {
        for (const win::ControlSpec &spec : table) {
            const auto [it, added] = ids.emplace(spec.id, spec.name);
            EXPECT_TRUE(added || it->second == spec.name)
                << spec.name << " and " << it->second << " share " << spec.id;
        }
    }
    return ids;
}

TEST(ControlIds, EveryControlAndMenuItemHasAnIdOfItsOwnAcrossTheWindows) {
    const WindowIds menu = {{MFsave, "MFsave"},
                            {MFprint, "MFprint"},
                            {MFexit, "MFexit"},
                            {MHelpHTML, "MHelpHTML"},
                            {MHabout, "MHabout"},
                            {MSwire, "MSwire"},
                            {MSregulation, "MSregulation"},
                            {MSwinding, "MSwinding"}};
    const std::map<std::string, WindowIds> windows = {
        {"the main window", idsOf({mainWindowControls()})},
        {"the main window's menu", menu},
        {"the About box", idsOf({aboutBoxControls()})},
        // A rod core's table and a toroid's are one window.
        {"the wire window",
         idsOf({wireWindowControls(CoreType::Rod), wireWindowControls(CoreType::Toroid)})},
        {"the regulation window", idsOf({regulationWindowControls()})},
        {"the winding window",
         idsOf({windingWindowControls(CoreType::Rod), windingWindowControls(CoreType::Toroid)})},
    };
    std::map<int, std::string> owners;
    for (const auto &[window, ids] : windows) {
        for (const auto &[id, name] : ids) {
            const std::string owner = name + " of " + window;
            const auto [it, added] = owners.emplace(id, owner);
            EXPECT_TRUE(added) << owner << " shares " << id << " with " << it->second;
        }
    }
}

} // namespace
} // namespace zolvan::calculator
