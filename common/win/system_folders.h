// The system's own folders, each asked for in one place.
#pragma once

#include <string>

namespace zolvan::win {

// The Windows system folder (System32), without a trailing separator;
// throws Failure when the system cannot say.
std::string systemFolder();

// The Windows folder itself, without a trailing separator; throws Failure
// when the system cannot say.
std::string windowsFolder();

} // namespace zolvan::win
