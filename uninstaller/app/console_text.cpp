#include "uninstaller/app/console_text.h"

#include "common/win/wide.h"

#include <windows.h>

namespace zolvan::uninstaller {

std::optional<std::string> toConsoleCodePage(const std::string &utf8) {
    const std::wstring wide = win::widen(utf8);
    if (wide.empty()) {
        return std::string();
    }
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                         int(wide.size()), nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), bytes.data(),
                        size, nullptr, nullptr);
    return bytes;
}

std::optional<std::string> spellForConsole(const std::string &path) {
    if (toConsoleCodePage(path)) {
        return path;
    }
    const std::wstring wide = win::widen(path);
    const DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (needed == 0) {
        return std::nullopt;
    }
    std::wstring shortPath(needed, L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), shortPath.data(), needed);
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
