// Registering a window class with the program's icon.
#pragma once

#include <windows.h>

namespace zolvan::win {

// Registers `className` once per program; later calls find it registered.
// Throws Failure with the system's reason when it fails.
void registerWindowClass(HINSTANCE instance, const wchar_t *className, WNDPROC proc, int iconId);

} // namespace zolvan::win
