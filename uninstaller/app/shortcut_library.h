// The shortcut library VB5StKit.dll, loaded by its full path when a shortcut
// is first removed and kept loaded until the removal starts its script.
#pragma once

#include <windows.h>

#include "common/win/owner.h"

#include <string>

namespace zolvan::uninstaller {

class ShortcutLibrary {
public:
    explicit ShortcutLibrary(std::string path) : path_(std::move(path)) {}
    ShortcutLibrary(const ShortcutLibrary &) = delete;
    ShortcutLibrary &operator=(const ShortcutLibrary &) = delete;

    // Calls fRemoveShellLink(folder, name) with ANSI texts; its result is not
    // looked at. False when the library cannot be loaded or lacks the function.
    bool removeShortcut(const std::string &folder, const std::string &name);
    // Lets the script delete the library: a loaded one cannot be deleted. The
    // next removal loads it again.
    void unload();

private:
    using RemoveShellLink = long(__stdcall *)(LPCSTR folder, LPCSTR name);

    std::string path_;
    win::Module module_;
    RemoveShellLink remove_ = nullptr;
};

} // namespace zolvan::uninstaller
