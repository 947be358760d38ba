// The window "Провод и окно": the wire to buy for each winding of the last
// completed design and whether both windings fit the core's window.
#pragma once

#include <windows.h>

#include "calculator/core/windings.h"
#include "calculator/core/wire_window_model.h"

#include <string>

namespace zolvan::calculator {

// Shows the window over `owner` for `design` and returns once it has been
// closed; the owner takes no input meanwhile. `inputs` fill its boxes and
// keep what the user typed for the next opening. `curDir` is the program's
// folder, where F1 finds the help.
void showWireWindow(HWND owner, const std::string &curDir, const Windings &design,
                    TypedInputs &inputs);

} // namespace zolvan::calculator
