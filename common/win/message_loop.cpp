/*
 * Pumps this thread's messages, letting IsDialogMessageW handle dialog keys, until WM_QUIT arrives
 * or the dialog window is gone.
 */
#include "common/win/message_loop.h"

namespace zolvan::win {

int runMessageLoop(const std::function<HWND()> &dialog, LoopEnd end) {
    MSG message{};
    while (end == LoopEnd::Quit || dialog()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0 && end == LoopEnd::DialogGone) {
                // GetMessageW has consumed the quit; posting it again lets the enclosing loop end
                // too.
                PostQuitMessage(static_cast<int>(message.wParam));
            }
            break;
        }
        if (!IsDialogMessageW(dialog(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace zolvan::win
