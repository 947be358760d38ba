// The files the shortcut library makes, worked out from the same pieces it
// uses, so that a setup program can find or remove a shortcut by its path
// without calling the library.
#pragma once

#include <string>
#include <vector>

namespace zolvan::setup {

// The file a shortcut of `folder` and `name` lands in, as the shortcut
// library places it. Throws win::Failure when the system cannot name the
// all-users folder it is based on.
std::string shortcutFile(const std::wstring &folder, const std::wstring &name);

// The files of every place the installer may have used (shortcutRemovals),
// each once, in the places' order.
std::vector<std::string> shortcutFiles();

} // namespace zolvan::setup
