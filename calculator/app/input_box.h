// The calculator's input boxes: the key filter (digits and the comma; Enter
// moves the focus on as Tab does) on a box of any of its windows.
#pragma once

#include <windows.h>

namespace zolvan::calculator {

void filterKeys(HWND box);

} // namespace zolvan::calculator
