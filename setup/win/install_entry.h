// Where the installation is, as its uninstall entry says: under
// HKEY_LOCAL_MACHINE, where only administrators write.
#pragma once

#include <optional>
#include <string>

namespace zolvan::setup {

// The folder the uninstall entry's "UninstallString" names; nothing when
// there is no entry or it names no uninstaller of ours.
std::optional<std::string> installedFolder();

// Whether both paths name the same existing folder, however spelled (letter
// case, short names, separators, a link).
bool sameFolder(const std::string &a, const std::string &b);

} // namespace zolvan::setup
