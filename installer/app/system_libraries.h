// The libraries the elevated installer takes from beside itself, a folder
// the user can write: the shortcut library is used only when its bytes are
// the ones the installer carries, and what goes into the system folder is a
// new file there, with the system folder's permissions.
#pragma once

#include <windows.h>

#include "setup/install_layout.h"

#include <string>
#include <vector>

namespace zolvan::installer {

// Loads VB5StKit.dll from `path` after checking its bytes against payload
// item 106, holding it so that it cannot be swapped in between. Throws
// std::runtime_error, with nothing loaded, when it is another file or
// cannot be loaded.
HMODULE loadCarriedToolkit(const std::string &path);

// Each library in the order of kSystemLibraries: a new file in the system
// folder with the source's bytes, then the source deleted. A missing source
// or an existing target leaves both as they are. Throws std::runtime_error
// when the shortcut library is not the one carried or a file cannot be
// written; the target is not left half-written.
void moveLibraries(const std::vector<setup::FileMove> &moves);

} // namespace zolvan::installer
