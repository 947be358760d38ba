// The window "Намотка и потери": for the last completed design, the wire to
// buy in metres and kilograms, the windings' resistance and losses, the
// steel and the efficiency, and what a test winding says.
#pragma once

#include <windows.h>

#include "calculator/core/typed_inputs.h"
#include "calculator/core/windings.h"

#include <string>

namespace zolvan::calculator {

// Shows the window over `owner` for `design` and returns once it has been
// closed; the owner takes no input meanwhile. `inputs` fill its boxes and
// keep what the user typed for the next opening. `curDir` is the program's
// folder, where F1 finds the help.
void showWindingWindow(HWND owner, const std::string &curDir, const Windings &design,
                       TypedInputs &inputs);

} // namespace zolvan::calculator
