/*
 * Binds a TableWindow object to its Win32 window and routes that window's messages through it.
 * create passes the object as the creation parameter, so windowProc binds it at WM_NCCREATE, and
 * then builds the ControlTable and fits the client area. Until controls_ exists, every message
 * takes the default path. windowProc handles commands, control colours and DPI changes itself,
 * gives the rest to onMessage, and turns any exception into onFailure and a result of 0.
 */
#include "common/win/table_window.h"

#include "common/win/dpi.h"
#include "common/win/message_box.h"
#include "common/win/message_loop.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "common/win/window_class.h"

#include <utility>

namespace zolvan::win {
namespace {

// Nothing the programs throw lands here; an exception of unknown kind still
// must not cross the system's frames.
constexpr const char *kUnknownFailure = "Непредвиденная ошибка.";

} // namespace

TableWindow::~TableWindow() {
    destroyUnbound();
}

// Clears the window's pointer to this object before destroying it, so the destruction messages
// find no object and take the default path. window_ is reset here because WM_NCDESTROY no longer
// reaches this object.
void TableWindow::destroyUnbound() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

void TableWindow::create(HINSTANCE instance, const WindowSpec &spec,
                         std::vector<ControlSpec> controls, HWND owner, HMENU menu) {
    registerWindowClass(instance, spec.className, windowProc, spec.iconId);
    spec_ = spec;
    // The returned handle is not kept: windowProc sets window_ at WM_NCCREATE from the `this`
    // passed as the creation parameter.
    if (!CreateWindowExW(0, spec.className, widen(spec.caption).c_str(), spec.style, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, menu, instance,
                         this)) {
        throw Failure(spec.creationError + ": " + systemErrorText(GetLastError()));
    }
    // If building or fitting the controls throws, the window is destroyed unbound and the table
    // dropped, so the caller gets the exception and no half-made window.
    try {
        const int dpi = windowDpi(window_);
        controls_ = std::make_unique<ControlTable>(window_, std::move(controls), dpi);
        fitClientArea(dpi);
    } catch (...) {
        destroyUnbound();
        controls_.reset();
        throw;
    }
}

void TableWindow::showFocused(int showCommand, HWND focus) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(focus);
}

void TableWindow::runModal(HWND owner, HWND focus) {
    modalOwner_ = owner;
    EnableWindow(owner, FALSE);
    showFocused(SW_SHOWNORMAL, focus);

    // The lambda reads window_, which turns null at WM_NCDESTROY, so the loop can see when the
    // window is gone.
    runMessageLoop([this] { return window_; }, LoopEnd::DialogGone);
}

void TableWindow::endModal() {
    if (modalOwner_) {
        EnableWindow(std::exchange(modalOwner_, nullptr), TRUE);
    }
    if (window_) {
        DestroyWindow(window_);
    }
}

std::string TableWindow::text(int id) const {
    return narrow(windowText(control(id)));
}

void TableWindow::setText(int id, std::string_view text) const {
    SetWindowTextW(control(id), widen(text).c_str());
}

std::optional<LRESULT> TableWindow::onMessage(UINT, WPARAM, LPARAM) {
    return std::nullopt;
}

void TableWindow::onFailure(const std::string &what) {
    messageBox(window_, what, std::nullopt, Buttons::Ok, Icon::Stop);
}

void TableWindow::fitClientArea(int dpi) {
    // For example, 4620 by 3045 twips at 96 DPI are 308 by 203 client pixels, since 1440 twips
    // make an inch. The outer size is derived from those pixels, the style, whether a menu bar is
    // present, and the DPI.
    const SIZE outer = outerSizeForClient(twipsToPixels(spec_.clientArea.width, dpi),
                                          twipsToPixels(spec_.clientArea.height, dpi), spec_.style,
                                          0, GetMenu(window_) != nullptr, dpi);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TableWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and take the
    // default path below.
    if (message == WM_NCCREATE) {
        auto *self = static_cast<TableWindow *>(
            reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<TableWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // This is the window's last message. The object forgets the handle, so handle() reads null
    // even when the window was destroyed from outside.
    if (message == WM_NCDESTROY && self) {
        self->window_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Until the table exists the window's own handlers would find no controls.
    if (!self || !self->controls_) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Exceptions stop here and never unwind through the system's frames. The failure is reported
    // and the message counts as handled, with 0.
    try {
        if (const auto result = self->handleMessage(message, wParam, lParam)) {
            return *result;
        }
    } catch (const std::exception &error) {
        self->onFailure(error.what());
        return 0;
    } catch (...) {
        self->onFailure(kUnknownFailure);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<LRESULT> TableWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return controls_->colour(message, reinterpret_cast<HDC>(wParam),
                                 reinterpret_cast<HWND>(lParam));
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // The controls are laid out at the new DPI after the window takes the suggested rectangle.
        // fitClientArea may then replace the size while keeping the suggested place.
        controls_->layout(HIWORD(wParam));
        if (!spec_.keepsSizeOnDpiChange) {
            fitClientArea(HIWORD(wParam));
        }
        return 0;
    }
    default:
        return onMessage(message, wParam, lParam);
    }
}

} // namespace zolvan::win
