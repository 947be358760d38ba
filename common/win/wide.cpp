/*
 * Converts between UTF-8 and the UTF-16 wide strings of Win32 through the char16_t conversions.
 * The static_assert lets code units pass one for one.
 */
#include "common/win/wide.h"

#include "common/encoding.h"

namespace zolvan::win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16");

std::wstring widen(std::string_view utf8) {
    const std::u16string u16 = utf8ToUtf16(utf8);
    return {u16.begin(), u16.end()};
}

std::string narrow(std::wstring_view utf16) {
    return utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t *>(utf16.data()), utf16.size()));
}

} // namespace zolvan::win
