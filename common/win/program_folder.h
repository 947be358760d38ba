// The folder that holds the running program's file.
#pragma once

#include <string>

namespace zolvan::win {

// Without a trailing separator; throws Failure naming the
// system's reason when the path cannot be read.
std::string programFolder();

} // namespace zolvan::win
