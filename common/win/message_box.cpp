/*
 * Maps the button and icon choices onto MessageBoxW flags and shows the box, widening the text and
 * caption for the wide-character call.
 */
#include "common/win/message_box.h"

#include "common/win/wide.h"

namespace zolvan::win {

int messageBox(HWND owner, std::string_view text, const std::optional<std::string> &caption,
               Buttons buttons, Icon icon) {
    UINT flags = 0;
    switch (buttons) {
    case Buttons::Ok:
        flags |= MB_OK;
        break;
    case Buttons::OkCancel:
        // The first button is the default, OK here and Yes below, so Enter accepts.
        flags |= MB_OKCANCEL | MB_DEFBUTTON1;
        break;
    case Buttons::YesNo:
        flags |= MB_YESNO | MB_DEFBUTTON1;
        break;
    }
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Stop:
        flags |= MB_ICONSTOP;
        break;
    case Icon::Information:
        flags |= MB_ICONINFORMATION;
        break;
    case Icon::Question:
        flags |= MB_ICONQUESTION;
        break;
    case Icon::Warning:
        flags |= MB_ICONWARNING;
        break;
    }
    // Without an owner the box must not hide behind another program's window.
    if (!owner) {
        flags |= MB_TASKMODAL | MB_SETFOREGROUND;
    }
    // A caption of nullopt falls back to kProgramTitle.
    return MessageBoxW(owner, widen(text).c_str(), widen(caption.value_or(kProgramTitle)).c_str(),
                       flags);
}

} // namespace zolvan::win
