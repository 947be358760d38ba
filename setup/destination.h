// The program folder as the user chose it: one value from the moment it is
// judged on, with the levels of it that are still to be made.
#pragma once

#include <string>
#include <vector>

namespace zolvan::setup {

struct Destination {
    std::string folder;
    // The folders to make, top down, for `folder` to exist, as the judgement
    // found them missing; none when it exists.
    std::vector<std::string> newLevels;
};

} // namespace zolvan::setup
