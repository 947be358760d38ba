#include "calculator/app/input_box.h"

#include "calculator/core/main_window_model.h"

#include <commctrl.h>

namespace zolvan::calculator {
namespace {

void moveFocusOn(HWND from) {
    HWND next = GetNextDlgTabItem(GetParent(from), from, FALSE);
    if (!next) {
        return;
    }
    SetFocus(next);
    // As the Tab key does: an edit box gets its whole text selected.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessageW(next, EM_SETSEL, 0, -1);
    }
}

LRESULT CALLBACK inputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    switch (message) {
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, inputBoxProc, 0);
        break;
    case WM_GETDLGCODE: {
        // Let Enter reach the box as a character instead of the window's default button.
        LRESULT code = DefSubclassProc(box, message, wParam, lParam);
        const auto *msg = reinterpret_cast<const MSG *>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
            code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_CHAR:
        switch (keyFilter(static_cast<std::uint32_t>(wParam))) {
        case KeyAction::Pass:
            break;
        case KeyAction::Drop:
            return 0;
        case KeyAction::MoveToNextControl:
            moveFocusOn(box);
            return 0;
        }
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

} // namespace

void filterKeys(HWND box) {
    SetWindowSubclass(box, inputBoxProc, 0, 0);
}

} // namespace zolvan::calculator
