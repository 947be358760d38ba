// The one loop that takes this thread's messages, for the programs' main
// windows and for modal ones alike.
#pragma once

#include <windows.h>

#include <functional>

namespace zolvan::win {

enum class LoopEnd {
    // At WM_QUIT.
    Quit,
    // Once the dialog window is gone; a WM_QUIT met before is posted again for
    // the loop outside.
    DialogGone,
};

// Tab, Shift+Tab, Enter and Esc act as in a dialog in the window `dialog`
// names, asked anew for each message as the window may change or go.
// Returns the code of the WM_QUIT that ended it.
int runMessageLoop(const std::function<HWND()> &dialog, LoopEnd end = LoopEnd::Quit);

} // namespace zolvan::win
