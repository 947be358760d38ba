// Draws the picture of the core's window: the window to scale, the bare
// copper of each winding in its colour, the fill limit's outline and the
// words under it.
#pragma once

#include <windows.h>

#include "calculator/core/window_picture.h"

namespace zolvan::calculator {

// The legend beside the picture names these too.
constexpr COLORREF kPrimaryCopperColour = RGB(200, 100, 30);
constexpr COLORREF kSecondaryCopperColour = RGB(40, 110, 200);
constexpr COLORREF kLimitColour = RGB(0, 128, 0);
constexpr COLORREF kOverLimitColour = RGB(255, 0, 0);
constexpr COLORREF kWindowColour = RGB(255, 255, 255);

// Paints `box` of `dc` whole, in the font selected into `dc`; `dpi` sets
// the margins and the lines' width.
void paintWindowPicture(HDC dc, const RECT &box, const WindowPicture &picture, int dpi);

} // namespace zolvan::calculator
