// Where the setup programs look for libraries.
#pragma once

namespace zolvan::win {

// Only the system folder is searched from now on, so nothing planted beside
// the program or in the current folder is ever loaded; the program's own
// libraries are loaded by their full paths.
void restrictLibrarySearch();

} // namespace zolvan::win
