// A setup program's own file deleted whatever its attributes: a read-only
// one loses that attribute first.
#pragma once

#include <windows.h>

#include <string>

namespace zolvan::setup {

// ERROR_SUCCESS, or the system's error when the file stays.
DWORD deleteWhateverAttributes(const std::string &path);

} // namespace zolvan::setup
