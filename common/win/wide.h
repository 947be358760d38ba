// UTF-8 inside, UTF-16 at the Win32 API.
#pragma once

#include <string>
#include <string_view>

namespace zolvan::win {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace zolvan::win
