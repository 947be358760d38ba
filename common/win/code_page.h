// Texts for the code pages of the system's ANSI and console calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zolvan::win {

// The bytes of `utf8` in `codePage` (65001, UTF-8, included), or nothing
// when a character has no exact place there: a best-fit look-alike would
// name another file or folder.
std::optional<std::string> toCodePage(std::string_view utf8, unsigned codePage);

} // namespace zolvan::win
