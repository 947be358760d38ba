/*
 * Carries out what every step window shares. open creates the window from the step's table with a
 * client size kept across DPI changes. follow routes a button through the wizard's target map,
 * either to moveTo or to end. onMessage paints the owner-drawn welder and turns any WM_DESTROY not
 * caused by retire into ending the installer.
 */
#include "installer/app/step_window.h"

#include "common/win/owner.h"
#include "installer/app/resource_ids.h"
#include "installer/app/step_controls.h"
#include "installer/app/step_ids.h"
#include "installer/core/launcher.h"

namespace zolvan::installer {
namespace {

// Sizable, as the user may resize a step; the next step takes that size.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;

} // namespace

void StepWindow::open(Step step) {
    // Stored first, because follow reads it to find where each button leads from this step.
    step_ = step;
    create(
        steps_.instance(),
        {.className = kStepWindowClass,
         .caption = stepCaption(step),
         .style = kWindowStyle,
         .clientArea = {kClientWidthTwips, kClientHeightTwips},
         .keepsSizeOnDpiChange = true,
         .creationError = "Не удалось создать окно шага " + std::to_string(static_cast<int>(step)),
         .iconId = kInstallerIconId},
        stepControls(step));
}

void StepWindow::retire() {
    if (handle()) {
        retiring_ = true;
        DestroyWindow(handle());
    }
}

void StepWindow::show(int showCommand) {
    // The first tab stop; on step 1 that is "Принимаю".
    showFocused(showCommand, GetNextDlgTabItem(handle(), nullptr, FALSE));
}

void StepWindow::follow(StepButton button) {
    if (const std::optional<Step> next = target(step_, button)) {
        steps_.moveTo(*next);
    } else {
        // When the button leads to no step, the installer ends with kWorkerLeft.
        steps_.end(kWorkerLeft);
    }
}

bool StepWindow::ticked(int id) const {
    return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::optional<LRESULT> StepWindow::onMessage(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.CtlID == static_cast<UINT>(every_step::Welder)) {
            paintWelder(item);
            return TRUE;
        }
        break;
    }
    case WM_DESTROY:
        // Closing a step window ends the installer, without that step's work.
        if (!retiring_) {
            steps_.end(kWorkerLeft);
        }
        // WM_DESTROY is reported as handled here. Every other message, and a draw request for any
        // control but the welder, returns nullopt.
        return 0;
    }
    return std::nullopt;
}

// What was written before the failure stays; the installer ends.
void StepWindow::onFailure(const std::string &what) {
    TableWindow::onFailure(what);
    steps_.end(kWorkerFailed);
}

void StepWindow::paintWelder(const DRAWITEMSTRUCT &item) const {
    const HBITMAP picture = steps_.picture();
    const RECT &r = item.rcItem;
    if (!picture) {
        // Without a bitmap the box is filled with the button-face colour, so the owner-drawn area
        // is not left unpainted.
        FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    BITMAP size;
    GetObjectW(picture, sizeof size, &size);
    const win::DeviceContext source(CreateCompatibleDC(item.hDC));
    const win::Selection selected(source.get(), picture);
    // HALFTONE averages source pixels, so the bitmap keeps its look when stretched or shrunk to
    // the box's size at any DPI.
    SetStretchBltMode(item.hDC, HALFTONE);
    StretchBlt(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, source.get(), 0, 0,
               size.bmWidth, size.bmHeight, SRCCOPY);
}

} // namespace zolvan::installer
