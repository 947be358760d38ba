// Opening the readme and the calculator as the signed-in user: whatever the
// elevated installer starts itself runs as administrator.
#pragma once

#include <functional>
#include <string>

namespace zolvan::installer {

enum class OpenedBy { DesktopShell, Installer };

// Asks the desktop shell, which runs as the user, to open `path`; where it
// cannot (a session without the desktop's shell window), the installer opens
// it itself, with its own rights, as the only way left.
OpenedBy openAsUser(const std::string &path,
                    const std::function<bool(const std::string &)> &openThroughDesktopShell,
                    const std::function<void(const std::string &)> &openDirectly);

// The desktop shell's ShellExecute with the verb "open"; false when there is
// no desktop shell window or it refuses.
bool openThroughDesktopShell(const std::string &path);

// ShellExecuteW with the verb "open" from this process.
void openDirectly(const std::string &path);

} // namespace zolvan::installer
