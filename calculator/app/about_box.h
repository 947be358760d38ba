// FormAbout: the calculator's About box.
#pragma once

#include <windows.h>

#include <string>

namespace zolvan::calculator {

// Shows the About box over `owner` and returns once it has been closed; the
// owner takes no input meanwhile. `curDir` is the program's folder.
void showAboutBox(HWND owner, const std::string &curDir);

} // namespace zolvan::calculator
