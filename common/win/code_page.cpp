#include "common/win/code_page.h"

#include "common/win/wide.h"

#include <windows.h>

namespace zolvan::win {

// No flags and no default character: UTF-8 and several other code pages
// refuse both. Whether the text came through unchanged is seen by
// converting it back instead.
std::optional<std::string> toCodePage(std::string_view utf8, unsigned codePage) {
    const std::wstring wide = widen(utf8);
    if (wide.empty()) {
        return std::string();
    }
    const int size = WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), bytes.data(), size, nullptr,
                        nullptr);
    const int back = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring roundTrip(static_cast<std::size_t>(back > 0 ? back : 0), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, roundTrip.data(), back);
    if (roundTrip != wide) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace zolvan::win
