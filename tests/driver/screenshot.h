// What a window shows on the screen: its pixels, for a test to probe, and a
// picture of it for people to look at.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zolvan::driver {

// The screen area of a window, row by row from the top, as COLORREFs.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;

    COLORREF at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
    // How many pixels of `rect` (in the window's coordinates, cut to the
    // window) have `colour`.
    int count(COLORREF colour, RECT rect) const;
};

// Copies the window's screen area; throws win::Failure when that fails.
Pixels capture(HWND window);

// Writes the window's screen area as a 24-bit .bmp; throws win::Failure
// naming the file when that fails.
void saveScreenshot(HWND window, const std::string &bmpPath);

} // namespace zolvan::driver
