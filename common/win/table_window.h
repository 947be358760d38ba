// What every window of the programs does alike: the object bound to its
// window, the controls made from the window's table and their colours, the
// layout again when the DPI changes, the client area fitted from twips, and
// a firewall that keeps exceptions out of the system's frames. A window
// derives from it and keeps only its own commands and messages.
#pragma once

#include <windows.h>

#include "common/win/control_table.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvan::win {

// The window around the controls, as designed.
struct WindowSpec {
    const wchar_t *className;
    std::string caption;
    DWORD style;
    // The outer size follows from it, the style and the menu.
    TwipsSize clientArea;
    // On a DPI change the window takes the size the system suggests, which
    // keeps a size the user gave it; otherwise it fits its client area again.
    bool keepsSizeOnDpiChange = false;
    // The start of the error when the system refuses to make the window.
    std::string creationError;
    // The program's icon: the first in its resources, which is also the one
    // the shell shows for the program's file.
    int iconId = 1;
};

class TableWindow {
public:
    TableWindow(const TableWindow &) = delete;
    TableWindow &operator=(const TableWindow &) = delete;

    // nullptr before create() and once the window is destroyed.
    HWND handle() const { return window_; }

protected:
    TableWindow() = default;
    // Destroys the window if it is still there; its last messages take the
    // default path, as the derived parts are gone.
    virtual ~TableWindow();

    // Registers the class and creates the window hidden, with its controls
    // laid out and its client area fitted at the window's DPI. Throws
    // Failure when the system refuses, and leaves no window behind.
    void create(HINSTANCE instance, const WindowSpec &spec, std::vector<ControlSpec> controls,
                HWND owner = nullptr, HMENU menu = nullptr);

    void showFocused(int showCommand, HWND focus);

    // Shows the window over `owner`, which takes no input meanwhile, with
    // Tab, Enter and Esc as in a dialog, and returns once the window is
    // gone (endModal). A WM_QUIT met meanwhile is posted again for the
    // owner's loop.
    void runModal(HWND owner, HWND focus);
    // Enables the owner first, so that it is the window activated next, and
    // destroys the window.
    void endModal();

    const ControlTable &controls() const { return *controls_; }
    HWND control(int id) const { return (*controls_)[id]; }
    std::string text(int id) const;
    void setText(int id, std::string_view text) const;
    void setTextColour(int id, std::optional<COLORREF> colour) {
        controls_->setTextColour(id, colour);
    }

    // WM_COMMAND: the control's or the menu item's id and the notification.
    virtual void onCommand(int id, int code) = 0;
    // Every other message the base does not handle; nothing sends it on to
    // the default window procedure.
    virtual std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A Failure (or another exception) reached the window procedure: the
    // user's action that met it ends here. The default shows its text in a
    // stop box; the window goes on.
    virtual void onFailure(const std::string &what);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void fitClientArea(int dpi);
    void destroyUnbound();

    HWND window_ = nullptr;
    HWND modalOwner_ = nullptr;
    WindowSpec spec_{};
    std::unique_ptr<ControlTable> controls_;
};

} // namespace zolvan::win
