// Every window's table laid out as its window lays it out, at 100 % and at
// 150 %: nothing that meets a frame crosses its border or covers its caption,
// and every label, check box, button and frame caption shows its whole text.
#include "calculator/app/about_box_controls.h"
#include "calculator/app/main_window_controls.h"
#include "calculator/app/regulation_window_controls.h"
#include "calculator/app/winding_window_controls.h"
#include "calculator/app/wire_window_controls.h"
#include "installer/app/step_controls.h"
#include "tests/driver/layout_check.h"
#include "uninstaller/app/uninstall_window_controls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zolvan {
namespace {

struct Window {
    std::string name;
    std::function<std::vector<win::ControlSpec>()> controls;
};

const Window kWindows[] = {
    {"the calculator", calculator::mainWindowControls},
    {"the About box", calculator::aboutBoxControls},
    {"\"Провод и окно\" for a rod core",
     [] { return calculator::wireWindowControls(calculator::CoreType::Rod); }},
    {"\"Провод и окно\" for a toroid",
     [] { return calculator::wireWindowControls(calculator::CoreType::Toroid); }},
    {"\"Регулировка тока\"", [] { return calculator::regulationWindowControls(); }},
    {"\"Намотка и потери\" for a rod core",
     [] { return calculator::windingWindowControls(calculator::CoreType::Rod); }},
    {"\"Намотка и потери\" for a toroid",
     [] { return calculator::windingWindowControls(calculator::CoreType::Toroid); }},
    {"step 1", [] { return installer::stepControls(installer::Step::Licence); }},
    {"step 2", [] { return installer::stepControls(installer::Step::Destination); }},
    {"step 3", [] { return installer::stepControls(installer::Step::Shortcuts); }},
    {"step 4", [] { return installer::stepControls(installer::Step::Finish); }},
    {"the uninstaller", uninstaller::uninstallWindowControls},
};

TEST(WindowLayout, EveryControlStaysInItsFrameAndShowsItsWholeText) {
    for (const Window &window : kWindows) {
        for (const int dpi : {96, 144}) {
            EXPECT_THAT(driver::LaidOutTable(window.controls(), dpi).faults(), testing::IsEmpty())
                << window.name;
        }
    }
}

} // namespace
} // namespace zolvan
