// The launcher's Win32 side: the single-instance flag, the worker started
// elevated and waited for, the installation folder from the registry, and
// the opening of the readme and the calculator, by this process when it runs
// as the user and by the desktop shell's process when it is elevated.
#pragma once

#include <windows.h>

#include "common/win/single_instance.h"
#include "installer/core/launcher.h"

#include <cstdint>

namespace zolvan::installer {

// Who holds `flag`, as the launcher's rules name it.
FlagHolder holderOf(const win::SingleInstance &flag);

// `message` in a message box without an owner.
void show(const Message &message);

// The launcher from start to end; its exit code.
std::uint32_t runLauncherProcess(int showCommand);

} // namespace zolvan::installer
