// Whether this process runs with administrator rights.
#pragma once

#include <optional>

namespace zolvan::win {

// True for an elevated token; nothing when the system cannot tell.
std::optional<bool> runsElevated();

} // namespace zolvan::win
