// A picture of a window as it is on the screen, for people to look at.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zolvan::driver {

// Writes the window's screen area as a 24-bit .bmp; throws
// std::runtime_error naming the file when that fails.
void saveScreenshot(HWND window, const std::string &bmpPath);

// The window's screen area as a user sees it: its pixels' colours, row by
// row from the top. No pixels when it cannot be copied from the screen.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
ScreenImage screenImage(HWND window);

} // namespace zolvan::driver
