// The shortcut library the installer carries (payload item 106), written
// from its own image into a private folder that only SYSTEM and the
// administrators may use and loaded from there by its full path: nothing a
// user can change is ever loaded into the elevated installer. It stays
// loaded until the installer ends; then it and its folder go.
#pragma once

#include <windows.h>

#include "common/win/owner.h"
#include "installer/core/shortcut_texts.h"
#include "setup/win/private_folder.h"

#include <string>

namespace zolvan::installer {

class CarriedToolkit {
public:
    // In a private folder made in `tempDir`. Throws win::Failure saying what
    // failed, with nothing left behind.
    explicit CarriedToolkit(const std::string &tempDir);
    CarriedToolkit(const CarriedToolkit &) = delete;
    CarriedToolkit &operator=(const CarriedToolkit &) = delete;

    // fCreateShellLink; false when it says it failed.
    bool createShellLink(const AnsiShortcutCall &call) const;

private:
    using CreateShellLink = long(__stdcall *)(LPCSTR, LPCSTR, LPCSTR, LPCSTR);

    // Declared first, so that it goes after the library is released.
    setup::PrivateFolder folder_;
    win::Module library_;
    CreateShellLink create_ = nullptr;
};

} // namespace zolvan::installer
