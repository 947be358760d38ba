// The DPI a window is shown at, and fonts at that DPI. The newer per-monitor
// calls are looked up at run time, so the programs still start on Windows 7.
#pragma once

#include <windows.h>

#include "common/win/owner.h"

namespace zolvan::win {

// The window's DPI, or the system's where the system has no per-window DPI.
int windowDpi(HWND window);

// The outer size of a window of `style` whose client area is `clientWidth` ×
// `clientHeight` pixels at `dpi`.
SIZE outerSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool hasMenu,
                        int dpi);

// A named font in hundredths of a point (975 for 9.75 pt) at `dpi`.
struct FontSpec {
    const char *face;
    int hundredthsOfPoint;
    bool bold;
    BYTE charset;
    bool underline = false;
};
Font createFont(const FontSpec &spec, int dpi);

} // namespace zolvan::win
