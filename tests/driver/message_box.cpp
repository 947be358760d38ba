/*
 * Finds and answers a process's message boxes. findMessageBox takes the first top-level window of
 * the system dialog class "#32770" that has a child with the text control's id. It records the
 * box's caption and text, the sorted ids of its visible buttons, and whether it shows an icon.
 * answer posts a button click and returns at once; answerAndWait then waits for the box's window
 * to go and throws when it stays.
 */
#include "tests/driver/message_box.h"

#include "tests/driver/window.h"
#include "common/win/system_error.h"

#include <algorithm>

namespace zolvan::driver {

namespace {

// The id under which the box's text control is looked up; dialogs with no child of this id are
// passed over.
constexpr int kTextId = 0xFFFF;

struct Children {
    std::vector<int> buttons;
    bool hasIcon = false;
};

// Called for each child window, with the Children record passed in `param`. Hidden children are
// ignored, so buttons that are not shown do not count.
BOOL CALLBACK inspect(HWND child, LPARAM param) {
    auto &children = *reinterpret_cast<Children *>(param);
    if (!IsWindowVisible(child)) {
        return TRUE;
    }
    const std::string kind = className(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (kind == "Button") {
        // The control id is the button's result id, such as IDOK, which is what answer() looks up.
        children.buttons.push_back(GetDlgCtrlID(child));
    } else if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
        // Windows numbers the icon 0x14, Wine otherwise: the style tells.
        children.hasIcon = children.hasIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0 ||
                           SendMessageW(child, STM_GETIMAGE, IMAGE_ICON, 0) != 0;
    }
    // TRUE lets the enumeration go on through all children.
    return TRUE;
}

} // namespace

std::optional<MessageBoxView> findMessageBox(DWORD pid) {
    for (HWND window : topWindows(pid, "#32770")) {
        HWND textControl = GetDlgItem(window, kTextId);
        if (!textControl) {
            continue;
        }
        Children children;
        EnumChildWindows(window, inspect, reinterpret_cast<LPARAM>(&children));
        // Sorted, so that the list can be compared whatever order the children come in; OK and
        // Cancel give {IDOK, IDCANCEL}.
        std::sort(children.buttons.begin(), children.buttons.end());
        return MessageBoxView{window, caption(window), caption(textControl), children.buttons,
                              children.hasIcon};
    }
    return std::nullopt;
}

bool hasDialog(DWORD pid) {
    // True for any top-level window of the dialog class, message box or not.
    return !topWindows(pid, "#32770", {}, true).empty();
}

std::optional<MessageBoxView> waitForMessageBox(DWORD pid, Timeout timeout) {
    return waitFor([pid] { return findMessageBox(pid); }, timeout);
}

void answer(const MessageBoxView &box, int id) {
    HWND button = GetDlgItem(box.window, id);
    // A missing or hidden button throws before anything is posted.
    if (!button || !IsWindowVisible(button)) {
        throw win::Failure("the box \"" + box.caption + "\" has no button " + std::to_string(id));
    }
    // The click is posted, not sent, so the box's own modal loop handles it and this call does not
    // block. The WM_COMMAND carries BN_CLICKED and the button's handle, as a real click does.
    PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

bool waitForClose(const MessageBoxView &box, Timeout timeout) {
    return waitForGone(box.window, timeout);
}

void answerAndWait(const MessageBoxView &box, int id, Timeout timeout) {
    answer(box, id);
    if (!waitForClose(box, timeout)) {
        throw win::Failure("the box \"" + box.text + "\" stayed open after button " +
                           std::to_string(id));
    }
}

} // namespace zolvan::driver
