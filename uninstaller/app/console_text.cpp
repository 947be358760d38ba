/*
 * Encodes UTF-8 text in the OEM code page that cmd.exe reads, and chooses how a path is spelled
 * there: the path itself when it encodes, else its short form when that encodes.
 */
#include "uninstaller/app/console_text.h"

#include "common/win/code_page.h"
#include "common/win/wide.h"

#include <windows.h>

namespace zolvan::uninstaller {

std::optional<std::string> toConsoleCodePage(const std::string &utf8) {
    return win::toCodePage(utf8, GetOEMCP());
}

std::optional<std::string> spellForConsole(const std::string &path) {
    if (toConsoleCodePage(path)) {
        return path;
    }
    const std::wstring wide = win::widen(path);
    // A zero-size buffer makes the call return the length needed, including the terminator.
    const DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (needed == 0) {
        return std::nullopt;
    }
    std::wstring shortPath(needed, L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), shortPath.data(), needed);
    // A length at or above the buffer size means the path changed between the two calls.
    if (length == 0 || length >= needed) {
        return std::nullopt;
    }
    shortPath.resize(length);
    std::string spelled = win::narrow(shortPath);
    if (!toConsoleCodePage(spelled)) {
        return std::nullopt;
    }
    return spelled;
}

} // namespace zolvan::uninstaller
