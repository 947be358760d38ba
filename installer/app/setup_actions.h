// The system calls behind the wizard's steps, one place for each thing the
// installer writes: the program folder (destination_folder.h) and its files
// (ExtractItem), the shortcuts, the registry and the library in the system
// folder. Each throws win::Failure naming what failed, the path and the
// system's reason where the installer cannot go on, and Refusal where the
// user's choice cannot be carried out; the rest ignore failures, as the
// wizard does.
#pragma once

#include <windows.h>

#include "setup/install_layout.h"

#include <functional>
#include <string>
#include <vector>

namespace zolvan::installer {

class CarriedToolkit;

// True when the path names something that exists, a file too; a trailing
// "\" and a drive root are found as well.
bool folderExists(const std::string &path);

// "Доступно: N Mb" for the drive named by the destination's first two characters.
std::string freeSpaceLabel(const std::string &destDir);

// The system's folder dialog; "" when cancelled or when the pick has no path.
std::string browseForFolder(HWND owner);

// Through the carried shortcut library, which `toolkit` gives (loading it
// at the first call); not loaded at all when there is nothing to make. Every
// text is converted before the first call: throws Refusal, with nothing
// made, when one cannot be passed.
void createShortcuts(const std::function<const CarriedToolkit &()> &toolkit,
                     const std::vector<setup::ShortcutCall> &calls);

// Each key created (or opened), then its values set; failures leave values unwritten.
void writeRegistry(const std::vector<setup::RegistryKeyWrite> &plan);

// The payload item as a new file in the system folder, with that folder's
// permissions; an existing file there is left as it is. Never half-written.
void writeSystemLibrary(const setup::PayloadWrite &write);

} // namespace zolvan::installer
