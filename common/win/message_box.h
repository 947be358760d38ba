// The one way the programs show a modal message box.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace zolvan::win {

// Every box without a caption of its own bears this title.
inline constexpr const char *kProgramTitle = "ZOLVAN";

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Stop, Information, Question, Warning };

// Returns the pressed button's id (IDOK, IDCANCEL, IDYES, IDNO).
int messageBox(HWND owner, std::string_view text, const std::optional<std::string> &caption,
               Buttons buttons = Buttons::Ok, Icon icon = Icon::None);

} // namespace zolvan::win
