// The launcher's Win32 side: the single-instance flag, the worker started
// elevated and waited for, the installation folder from the registry, and
// the shell's opening of the readme and the calculator as the user.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zolvan::installer {

// The launcher from start to end; its exit code.
std::uint32_t runLauncherProcess(int showCommand);

} // namespace zolvan::installer
