// Texts in the console's (OEM) code page, in which cmd.exe reads a batch file.
#pragma once

#include <optional>
#include <string>

namespace zolvan::uninstaller {

// The OEM code page's bytes (UTF-8 where that code page is 65001), or
// nothing when a character has no exact place there (no best-fit
// look-alikes: a path must name the same file).
std::optional<std::string> toConsoleCodePage(const std::string &utf8);

// How the script spells a path: the path itself when the code page holds it,
// else its short form from the file system when that one fits, else nothing.
std::optional<std::string> spellForConsole(const std::string &path);

} // namespace zolvan::uninstaller
