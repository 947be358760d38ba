// What a folder holds, read through a handle that holds it, so that the
// names are those of the folder judged and not of one put in its place.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zolvan::setup {

// The names in the open `folder` ("." and ".." aside). Throws win::Failure
// naming `path` when they cannot be read.
std::vector<std::string> namesIn(HANDLE folder, const std::string &path);

} // namespace zolvan::setup
