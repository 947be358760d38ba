// Text encodings. Inside, every text is UTF-8; these convert at the edges:
// UTF-16 for the Win32 API, Windows-1251 for the files whose bytes are fixed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zolvan {

// Decodes UTF-8 into code points; invalid sequences become U+FFFD.
std::u32string utf8ToUtf32(std::string_view utf8);
std::string utf32ToUtf8(std::u32string_view text);

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Number of characters (code points) in a UTF-8 text.
std::size_t countChars(std::string_view utf8);

// Windows-1251. Returns nothing when a character has no place in the code page.
std::optional<std::string> utf8ToCp1251(std::string_view utf8);
// The same, with `replacement` for each character that has no place.
std::string utf8ToCp1251(std::string_view utf8, char replacement);
std::string cp1251ToUtf8(std::string_view bytes);

} // namespace zolvan
