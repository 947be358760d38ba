// The shortcut library VB5StKit.dll in the system folder, loaded by its full
// path when a shortcut is first removed, and only when its bytes are the
// ones this release carries: the installer never replaces a library of that
// name, and an earlier build's placed shortcuts elsewhere. It stays loaded,
// its file held unchanged, until the removal starts its script.
#pragma once

#include <windows.h>

#include "common/win/owner.h"
#include "uninstaller/core/sha256.h"

#include <string>

namespace zolvan::uninstaller {

class ShortcutLibrary {
public:
    ShortcutLibrary(std::string path, const Sha256Digest &carried)
        : path_(std::move(path)), carried_(carried) {}
    ShortcutLibrary(const ShortcutLibrary &) = delete;
    ShortcutLibrary &operator=(const ShortcutLibrary &) = delete;

    // Calls fRemoveShellLink(folder, name) with ANSI texts; its result is not
    // looked at. False, and nothing called, when the library is not the one
    // this release carries, cannot be loaded or lacks the function.
    bool removeShortcut(const std::string &folder, const std::string &name);
    // Lets the script delete the library: a loaded one cannot be deleted. The
    // next removal loads it again.
    void unload();

private:
    using RemoveShellLink = long(__stdcall *)(LPCSTR folder, LPCSTR name);

    bool load();

    std::string path_;
    Sha256Digest carried_;
    win::FileHandle file_; // shared for reading only while the library is loaded
    win::Module module_;
    RemoveShellLink remove_ = nullptr;
};

} // namespace zolvan::uninstaller
