// The uninstaller window's controls, one row each, as designed.
#pragma once

#include "common/win/control_table.h"

#include <vector>

namespace zolvan::uninstaller {

enum ControlId : int {
    Command1 = 1001, // "Начать"
    Command2,        // "Выход"
    List1,           // the removal log
    progBar,         // the progress bar's box
};

// The size of the window's client area in twips.
constexpr int kClientWidthTwips = 4620;
constexpr int kClientHeightTwips = 3045;

std::vector<win::ControlSpec> uninstallWindowControls();

} // namespace zolvan::uninstaller
