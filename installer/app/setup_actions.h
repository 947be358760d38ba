// The system calls behind the wizard's steps. Each throws std::runtime_error
// naming what failed, the path and the system's reason where the installer
// cannot go on; the rest ignore failures, as the wizard does.
#pragma once

#include <windows.h>

#include "installer/app/system_libraries.h"
#include "setup/install_layout.h"

#include <optional>
#include <string>
#include <vector>

namespace zolvan::installer {

// Whole file; throws when it cannot be read.
std::string readFileBytes(const std::string &path);

// Step 1: the licence and the shortcut library beside the installer. The
// library is left alone when identical or loaded by this process.
void writeSetupDirFiles(const std::string &setupDir);

// True when the path names something that exists, a file too; a trailing
// "\" and a drive root are found as well.
bool folderExists(const std::string &path);

// "Доступно: N Mb" for the drive named by the destination's first two characters.
std::string freeSpaceLabel(const std::string &destDir);

// The system's folder dialog; "" when cancelled or when the pick has no path.
std::string browseForFolder(HWND owner);

// Creates the folder through the scripting object "Scripting.FileSystemObject";
// its error is given in words.
void createFolder(const std::string &path);

// Through VB5StKit.dll loaded by full path from setupDir, once its bytes are
// checked; not loaded at all when there is nothing to make, and released
// afterwards. Every text is converted before the first call: the reason
// when no shortcut can be made (nothing is made then).
std::optional<std::string> createShortcuts(const std::string &setupDir,
                                           const std::vector<setup::ShortcutCall> &calls);

// Each key created (or opened), then its values set; failures leave values unwritten.
void writeRegistry(const std::vector<setup::RegistryKeyWrite> &plan);

// Opens a document or starts a program as the user's double-click would,
// visibly and with the user's rights rather than the installer's.
void shellOpen(const std::string &path);

} // namespace zolvan::installer
