#include "uninstaller/app/uninstall_window_controls.h"

namespace zolvan::uninstaller {
namespace {

win::ControlSpec control(const char *name, int id, win::ControlKind kind, TwipsRect rect,
                         const char *text, int tabPlace) {
    return {name, id, kind, rect, text, 0, tabPlace, 0, 0, {}, {}, {}};
}

} // namespace

std::vector<win::ControlSpec> uninstallWindowControls() {
    using win::ControlKind;
    return {
        control("Command1", Command1, ControlKind::Button, {3480, 2520, 975, 375}, "Начать", 0),
        control("Command2", Command2, ControlKind::Button, {120, 2520, 975, 375}, "Выход", 1),
        control("List1", List1, ControlKind::ListBox, {120, 480, 4335, 1620}, "", 2),
        control("progBar", progBar, ControlKind::Picture, {120, 2280, 4335, 135}, "", 3),
    };
}

} // namespace zolvan::uninstaller
