// Reading and driving the windows of another process, in UTF-8, the way a
// user would: typed characters, keys, clicks and menu commands.
#pragma once

#include "tests/driver/wait.h"

#include <windows.h>

#include <string>
#include <vector>

namespace zolvan::driver {

// The top-level windows of process `pid` whose class and caption match
// (either may be empty: any); only the visible ones unless `hiddenToo`.
std::vector<HWND> topWindows(DWORD pid, const std::string &className,
                             const std::string &caption = {}, bool hiddenToo = false);
// Waits for one of them; nullptr when none appeared in time.
HWND waitForTopWindow(DWORD pid, const std::string &className, const std::string &caption = {},
                      Timeout timeout = kDefaultTimeout);

// The child control with `id`; throws win::Failure naming the id when
// it does not exist.
HWND control(HWND parent, int id);

std::string className(HWND window);
// A control's text, asked of the control itself (an edit keeps its own).
std::string text(HWND window);
// The text the system keeps for a window of another process, read without a
// message: a window that is being destroyed reads as "" instead of failing.
// Right for captions and static texts, not for edit controls.
std::string caption(HWND window);
// Waits until the text equals `expected`; returns the last text read.
std::string waitForText(HWND window, const std::string &expected,
                        Timeout timeout = kDefaultTimeout);
void setText(HWND window, const std::string &text);
bool isEnabled(HWND window);

// One WM_CHAR per UTF-16 unit, each handled before the next is sent.
void type(HWND window, const std::string &characters);
// Key down and key up of a key that types nothing (End, Home, arrows).
void pressKey(HWND window, UINT virtualKey);
// A key pressed and released on the keyboard, through the system's input:
// it reaches the window with the focus in the foreground, with all the system
// makes of a real key stroke (WM_KEYF1 and WM_HELP for F1).
void strikeKey(UINT virtualKey);
// Key down, the Enter character and key up, as the keyboard produces them.
void pressEnter(HWND window);
// Posted one by one, so they are handled after whatever was posted to the
// same thread before them.
void typePosted(HWND window, const std::string &characters);
// Posted, so a modal box opened by the click does not block the driver.
void click(HWND button);
void postCommand(HWND window, int id);
// Makes `window` the foreground window, the one that gets the key strokes;
// waits until it is and holds the focus, and returns whether both happened.
bool bringToFront(HWND window, Timeout timeout = kDefaultTimeout);
// A mouse click on the control, which takes the focus as it would for a
// user; waits until its window is in the foreground and the control has the
// focus, and returns whether both happened.
bool focus(HWND control, Timeout timeout = kDefaultTimeout);

// Waits until `window` is destroyed, not merely hidden.
bool waitForGone(HWND window, Timeout timeout = kDefaultTimeout);
// Waits until the thread that owns `window` has handled a message sent now,
// that is, until it is back at a message loop: whatever it was doing
// meanwhile without looking at its messages (writing a file after a box
// closed, say) is done.
bool waitForMessageLoop(HWND window, Timeout timeout = kDefaultTimeout);

// The window with the keyboard focus in the thread that owns `window`.
HWND focusedWindow(HWND window);

// A combo box's list items and the text of its edit field.
std::vector<std::string> comboItems(HWND combo);
int comboSelection(HWND combo);
// Selects item `index` as a user's choice does: the list tells its parent.
void selectItem(HWND combo, int index);

} // namespace zolvan::driver
