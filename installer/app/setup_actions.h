// The system calls behind step 2's window: whether the folder exists, the
// free space of its drive and the folder dialog. The writes go through the
// setup host (setup_host.h).
#pragma once

#include <windows.h>

#include <string>

namespace zolvan::installer {

// True when the path names something that exists, a file too; a trailing
// "\" and a drive root are found as well.
bool folderExists(const std::string &path);

// "Доступно: N Mb" for the volume the destination lies on: the drive of the
// folder it would be made in, a mounted folder or another drive alike.
std::string freeSpaceLabel(const std::string &destDir);

// The system's folder dialog; "" when cancelled or when the pick has no path.
std::string browseForFolder(HWND owner);

} // namespace zolvan::installer
