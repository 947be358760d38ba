// Tells whether another copy of the program runs: the first copy holds a
// named mutex for as long as it runs, or until it lets go of it.
#pragma once

#include <windows.h>

#include "common/win/owner.h"

#include <string_view>

namespace zolvan::win {

class SingleInstance {
public:
    explicit SingleInstance(std::string_view mutexName);

    bool anotherRuns() const { return anotherRuns_; }
    // Lets a new copy start while this one is still ending.
    void release();

private:
    KernelHandle mutex_;
    bool anotherRuns_;
};

} // namespace zolvan::win
