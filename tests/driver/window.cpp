/*
 * Drives the windows of another process through messages. Reads and most actions go through
 * `send`, which uses SendMessageTimeoutW, so a hung or slow target throws win::Failure instead of
 * blocking the test. click, typePosted and postCommand post their messages instead, so the driver
 * does not wait for them to be handled. Window searches pass a Search record through EnumWindows
 * to `collect`. Focus and text waits poll with waitUntil, and pollPause is the pause between its
 * polls.
 */
#include "tests/driver/window.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <algorithm>

namespace zolvan::driver {

namespace {

// A hung program fails the test instead of hanging it.
constexpr UINT kSendTimeoutMs = 10000;

// SMTO_ABORTIFHUNG returns at once when the system already treats the target as hung; otherwise
// the send waits up to 10 seconds.
LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &result)) {
        throw win::Failure("window " + className(window) + " did not answer message " +
                           std::to_string(message));
    }
    return static_cast<LRESULT>(result);
}

struct Search {
    DWORD pid;
    std::wstring className;
    std::wstring caption;
    bool hiddenToo;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM param) {
    // `param` is the address of the Search that topWindows owns, and it is valid only during that
    // EnumWindows call.
    auto &search = *reinterpret_cast<Search *>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // The callback returns TRUE in every case, so the enumeration always goes on over all
    // top-level windows.
    if (pid != search.pid || (!search.hiddenToo && !IsWindowVisible(window))) {
        return TRUE;
    }
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    if (!search.className.empty() && search.className != name) {
        return TRUE;
    }
    // The caption is read without a message, so a busy process cannot stall the enumeration.
    if (!search.caption.empty() && win::widen(caption(window)) != search.caption) {
        return TRUE;
    }
    search.found.push_back(window);
    return TRUE;
}

} // namespace

void pollPause() {
    // With the 20-second default timeout, this 20 ms pause makes a wait poll at most about 1000
    // times.
    Sleep(20);
}

std::vector<HWND> topWindows(DWORD pid, const std::string &className, const std::string &caption,
                             bool hiddenToo) {
    Search search{pid, win::widen(className), win::widen(caption), hiddenToo, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForTopWindow(DWORD pid, const std::string &className, const std::string &caption,
                      Timeout timeout) {
    return waitFor(
        [&]() -> HWND {
            const auto found = topWindows(pid, className, caption);
            // When several windows match, the first one enumerated is returned.
            return found.empty() ? nullptr : found.front();
        },
        timeout);
}

HWND control(HWND parent, int id) {
    HWND child = GetDlgItem(parent, id);
    if (!child) {
        throw win::Failure("no control with id " + std::to_string(id) + " in window " +
                           className(parent));
    }
    return child;
}

std::string className(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return win::narrow(name);
}

std::string text(HWND window) {
    const auto length = send(window, WM_GETTEXTLENGTH, 0, 0);
    // One extra unit is added for the terminator. WM_GETTEXT returns the count without it, so the
    // resize trims the buffer: a length of 5 gives a buffer of 6 and then "hello".
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        send(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(copied));
    return win::narrow(buffer);
}

std::string caption(HWND window) {
    // No length query: it would be a message.
    std::wstring buffer(256, L'\0');
    while (true) {
        const int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
        // A result that fills the buffer up to the terminator may be cut off. A 300-character
        // caption gets 255 from the first 256-unit buffer, so the buffer doubles to 512, and 301 <
        // 512 returns.
        if (copied + 1 < static_cast<int>(buffer.size())) {
            buffer.resize(static_cast<std::size_t>(std::max(copied, 0)));
            return win::narrow(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string waitForText(HWND window, const std::string &expected, Timeout timeout) {
    std::string last;
    // `last` keeps the final read even on a timeout, so the caller can report what was there
    // instead.
    waitUntil([&] { return (last = text(window)) == expected; }, timeout);
    return last;
}

void setText(HWND window, const std::string &value) {
    const std::wstring wide = win::widen(value);
    // The system carries the WM_SETTEXT string across processes, and `wide` outlives the
    // synchronous send.
    send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

bool isEnabled(HWND window) {
    return IsWindowEnabled(window) != FALSE;
}

void type(HWND window, const std::string &characters) {
    for (const wchar_t unit : win::widen(characters)) {
        // lParam 1 is a repeat count of 1, with no scan code.
        send(window, WM_CHAR, unit, 1);
    }
}

void typePosted(HWND window, const std::string &characters) {
    for (const wchar_t unit : win::widen(characters)) {
        PostMessageW(window, WM_CHAR, unit, 1);
    }
}

namespace {

// Repeat count 1 and the key's scan code; key up adds the previous-state
// and transition bits.
LPARAM keyDown(UINT virtualKey) {
    // The scan code goes into bits 16 to 23 of lParam.
    return 1 | (static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16);
}
LPARAM keyUp(UINT virtualKey) {
    // Bit 30 says the key was down before, and bit 31 says it is being released.
    return keyDown(virtualKey) | (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
}

} // namespace

void pressKey(HWND window, UINT virtualKey) {
    send(window, WM_KEYDOWN, virtualKey, keyDown(virtualKey));
    send(window, WM_KEYUP, virtualKey, keyUp(virtualKey));
}

void strikeKey(UINT virtualKey) {
    INPUT keys[2] = {};
    for (INPUT &key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = static_cast<WORD>(virtualKey);
        key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // SendInput returns how many events it inserted; anything other than both counts as refused.
    if (SendInput(2, keys, sizeof(INPUT)) != 2) {
        throw win::Failure("SendInput refused the key " + std::to_string(virtualKey));
    }
}

void pressEnter(HWND window) {
    send(window, WM_KEYDOWN, VK_RETURN, keyDown(VK_RETURN));
    // The Enter character carries the key-down lParam, as the keyboard's own WM_CHAR does.
    send(window, WM_CHAR, L'\r', keyDown(VK_RETURN));
    send(window, WM_KEYUP, VK_RETURN, keyUp(VK_RETURN));
}

void click(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

void postCommand(HWND window, int id) {
    // A high word of 0 marks a menu command, and lParam 0 says no control sent it.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

bool bringToFront(HWND window, Timeout timeout) {
    // The result is not checked here; the poll below decides success.
    SetForegroundWindow(window);
    // The system makes it the foreground window at once; its thread moves
    // the focus into it when it handles the activation, and until then its
    // keys would still go to the window that had the focus before.
    return waitUntil(
        [&] {
            const HWND focused = focusedWindow(window);
            return GetForegroundWindow() == window && focused &&
                   (focused == window || IsChild(window, focused));
        },
        timeout);
}

bool focus(HWND target, Timeout timeout) {
    // A click activates the control's window before the control takes the
    // focus; key strokes go to the foreground window only.
    if (!bringToFront(GetAncestor(target, GA_ROOT), timeout)) {
        return false;
    }
    RECT rect{};
    GetClientRect(target, &rect);
    // The middle of the client area: a 100x20 client area gives (50,10).
    const LPARAM middle = MAKELPARAM(rect.right / 2, rect.bottom / 2);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(target, WM_LBUTTONUP, 0, middle);
    return waitUntil(
        [&] {
            HWND focused = focusedWindow(target);
            // Focus on a direct child also counts, such as an edit field inside the clicked
            // control.
            return focused == target || (focused && GetParent(focused) == target);
        },
        timeout);
}

bool waitForGone(HWND window, Timeout timeout) {
    return waitUntil([&] { return !IsWindow(window); }, timeout);
}

bool waitForMessageLoop(HWND window, Timeout timeout) {
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing, so the send returns once the owning thread has handled it. SMTO_NORMAL
    // waits the full timeout even for a thread the system treats as hung.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                               static_cast<UINT>(timeout.count()), &ignored) != 0;
}

HWND focusedWindow(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    // When the thread's information cannot be read, the result is null.
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

std::vector<std::string> comboItems(HWND combo) {
    std::vector<std::string> items;
    const auto count = send(combo, CB_GETCOUNT, 0, 0);
    // CB_ERR (-1) for the count means the loop never runs, and the list is empty.
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = send(combo, CB_GETLBTEXTLEN, i, 0);
        std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
        send(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        // The resize drops the terminator that CB_GETLBTEXT wrote.
        buffer.resize(static_cast<std::size_t>(length));
        items.push_back(win::narrow(buffer));
    }
    return items;
}

int comboSelection(HWND combo) {
    // The result is CB_ERR (-1) when no item is selected.
    return static_cast<int>(send(combo, CB_GETCURSEL, 0, 0));
}

void selectItem(HWND combo, int index) {
    // CB_SETCURSEL sends no notification itself, so CBN_SELCHANGE is sent to the parent with the
    // control's id and handle, as the list would send it.
    send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    send(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(combo));
}

} // namespace zolvan::driver
