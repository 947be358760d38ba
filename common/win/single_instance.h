// Tells whether another copy of the program runs: the first copy holds a
// named mutex for as long as it runs, or until it lets go of it.
#pragma once

#include <windows.h>

#include <string_view>

namespace zolvan::win {

class SingleInstance {
public:
    explicit SingleInstance(std::string_view mutexName);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool anotherRuns() const { return anotherRuns_; }
    // Lets a new copy start while this one is still ending.
    void release();

private:
    HANDLE mutex_;
    bool anotherRuns_;
};

} // namespace zolvan::win
