#include "uninstaller/app/uninstall_window_controls.h"

namespace zolvan::uninstaller {

std::vector<win::ControlSpec> uninstallWindowControls() {
    using win::ControlKind;
    // One row a control, kept compact: clang-format would give every field a line.
    // clang-format off
    return {
        {.name = "Command1", .id = Command1, .kind = ControlKind::Button,
         .rect = {3480, 2520, 975, 375}, .text = "Начать", .tabPlace = 0},
        {.name = "Command2", .id = Command2, .kind = ControlKind::Button,
         .rect = {120, 2520, 975, 375}, .text = "Выход", .tabPlace = 1},
        // Scrolls sideways when a line is wider than the list.
        {.name = "List1", .id = List1, .kind = ControlKind::ListBox,
         .rect = {120, 480, 4335, 1620}, .style = WS_HSCROLL, .tabPlace = 2},
        {.name = "progBar", .id = progBar, .kind = ControlKind::Picture,
         .rect = {120, 2280, 4335, 135}, .tabPlace = 3},
    };
    // clang-format on
}

} // namespace zolvan::uninstaller
