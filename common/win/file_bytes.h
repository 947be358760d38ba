// Whole files read through the system's calls.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zolvan::win {

// The rest of an open file, up to its end; nothing when a read fails, and
// then GetLastError() says why.
std::optional<std::string> readToEnd(HANDLE file);

} // namespace zolvan::win
