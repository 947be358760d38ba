// A picture of a window as it is on the screen, for people to look at.
#pragma once

#include <windows.h>

#include <string>

namespace zolvan::driver {

// Writes the window's screen area as a 24-bit .bmp; throws
// std::runtime_error naming the file when that fails.
void saveScreenshot(HWND window, const std::string &bmpPath);

} // namespace zolvan::driver
