#include "setup/win/step_progress.h"

#include "common/win/owner.h"

namespace zolvan::setup {
namespace {

// Outer size and border read afresh: the box may have been resized.
ProgressBox measure(HWND box) {
    RECT outer{};
    GetWindowRect(box, &outer);
    POINT clientOrigin{0, 0};
    ClientToScreen(box, &clientOrigin);
    return {outer.right - outer.left, outer.bottom - outer.top, clientOrigin.x - outer.left};
}

void paint(HWND box, std::int16_t progressPos) {
    const PixelRect bar = barRect(measure(box), progressPos);
    if (bar.width <= 0 || bar.height <= 0) {
        return;
    }
    // Straight onto the screen, outside WM_PAINT: the whole run stays inside
    // one button's handler, so no WM_PAINT comes before it ends, and each
    // step must show as it happens. The box keeps no drawing and is never
    // erased, so the steps already painted stay.
    const win::WindowDeviceContext dc(box);
    if (!dc) {
        return;
    }
    const win::Brush blue(CreateSolidBrush(RGB(0, 0, 255)));
    const RECT r{bar.left, bar.top, bar.left + bar.width, bar.top + bar.height};
    FillRect(dc.get(), &r, blue.get());
}

void refresh(HWND statusControl) {
    InvalidateRect(statusControl, nullptr, TRUE);
    UpdateWindow(statusControl);
}

} // namespace

void stepProgress(ProgressBar &bar, HWND box, HWND statusControl, const ProgressStyle &style) {
    paint(box, bar.step(style));
    if (style.order == ProgressStyle::Order::RefreshThenPause) {
        refresh(statusControl);
        Sleep(static_cast<DWORD>(style.pauseMs));
    } else {
        Sleep(static_cast<DWORD>(style.pauseMs));
        refresh(statusControl);
    }
}

} // namespace zolvan::setup
