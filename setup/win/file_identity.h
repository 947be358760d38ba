// One file or folder however its path is spelled (letter case, short names,
// separators, a link): its volume and its index on the volume.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <tuple>

namespace zolvan::setup {

using FileIdentity = std::tuple<DWORD, DWORD, DWORD>;

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION &information);
// Of what `path` leads to, links followed; nothing when it cannot be opened.
std::optional<FileIdentity> identityOf(const std::string &path);

} // namespace zolvan::setup
