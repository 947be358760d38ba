// Where the setup programs look for libraries.
#pragma once

#include <string>
#include <string_view>

namespace zolvan::win {

// Only the system folder is searched from now on, so nothing planted beside
// the program or in the current folder is ever loaded; the program's own
// libraries are loaded by their full paths.
void restrictLibrarySearch();

// From now on a path through a junction or symbolic link that no
// administrator made is not followed (RedirectionGuard): what a user links
// into a path cannot turn an elevated program's file operations elsewhere.
// Systems without it (Windows 10 before 22H2, its LTSC editions and
// earlier Windows) go on as before. Whether the system took it.
bool enforceRedirectionTrust();

// `name` in the system folder, for loading a system library by its full path
// with LOAD_WITH_ALTERED_SEARCH_PATH; throws Failure when the system cannot
// name its folder.
std::wstring systemLibraryPath(std::wstring_view name);

} // namespace zolvan::win
