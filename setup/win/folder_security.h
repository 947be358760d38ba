// A folder's owner and permissions as the setup programs read them: through
// a handle they hold, so that what they judge is what they then use.
#pragma once

#include <windows.h>

#include "setup/folder_security.h"

#include <string>

namespace zolvan::setup {

// Owner and allowing entries of the open `folder`. Throws win::Failure
// naming `path` when they cannot be read.
FolderSecurity securityOf(HANDLE folder, const std::string &path, bool reparsePoint);

// Who counts as an administrator here: administrativeSids(), and under Wine,
// where every file reads as owned by the one user and no permission is ever
// checked, that user too.
Sids administrators();

// The account's name where the system knows one, else the SID itself.
std::string accountName(const std::string &sid);

} // namespace zolvan::setup
