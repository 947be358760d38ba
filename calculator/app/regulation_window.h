// The window "Регулировка тока": for the last completed design, what each
// tap on the primary gives and the choke each welding current needs.
#pragma once

#include <windows.h>

#include "calculator/core/regulation_window_model.h"
#include "calculator/core/windings.h"

#include <string>

namespace zolvan::calculator {

// Shows the window over `owner` for `design` and returns once it has been
// closed; the owner takes no input meanwhile. `inputs` fill its boxes and
// keep what the user typed for the next opening, but for the currents,
// which start at the design's own range. `curDir` is the program's folder,
// where F1 finds the help.
void showRegulationWindow(HWND owner, const std::string &curDir, const Windings &design,
                          TypedInputs &inputs);

} // namespace zolvan::calculator
