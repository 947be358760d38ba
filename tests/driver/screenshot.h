// What a window shows on the screen: its pixels, for a test to probe, and a
// picture of it for people to look at.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zolvan::driver {

// The window's screen area as a user sees it: its pixels' colours, row by
// row from the top.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // How many pixels of `rect` (in the window's coordinates, cut to the
    // image) have `colour`.
    int count(COLORREF colour, RECT rect) const;
};
// No pixels when the window cannot be copied from the screen (it is gone, or
// not yet shown): a test that polls a window's look goes on polling.
ScreenImage screenImage(HWND window);

// Writes the window's screen area as a 24-bit .bmp; throws win::Failure
// naming the file when that fails.
void saveScreenshot(HWND window, const std::string &bmpPath);

} // namespace zolvan::driver
