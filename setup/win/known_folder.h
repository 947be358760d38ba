// A folder the shell knows by its id (Program Files, the all-users
// Programs folder and the like).
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <string>

namespace zolvan::setup {

// Throws win::Failure saying which folder (`what`, "папку Program Files")
// could not be found out.
std::string knownFolder(REFKNOWNFOLDERID id, const char *what);

} // namespace zolvan::setup
