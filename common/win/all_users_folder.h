// The all-users folder a shortcut's place is based on: the setup programs
// install for all users, so their shortcuts go where only administrators
// can write. Shared by the shortcut library and the installer, which needs
// to know which file a shortcut call makes.
#pragma once

#include "common/link_place.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace zolvan::links {

inline REFKNOWNFOLDERID allUsersFolder(LinkBase base) {
    switch (base) {
    case LinkBase::Desktop:
        return FOLDERID_PublicDesktop;
    case LinkBase::Startup:
        return FOLDERID_CommonStartup;
    case LinkBase::Programs:
        break;
    }
    return FOLDERID_CommonPrograms;
}

} // namespace zolvan::links
