// Every wait of the driver polls a condition until a deadline, so a slow
// machine only makes a test slower, never wrong.
#pragma once

#include <chrono>

namespace zolvan::driver {

using namespace std::chrono_literals;
using Timeout = std::chrono::milliseconds;

// Long enough for Wine to start a program on a loaded machine.
inline constexpr Timeout kDefaultTimeout = 20s;

void pollPause();

// Calls `condition` until it is true or `timeout` has passed.
template <class Condition> bool waitUntil(Condition condition, Timeout timeout = kDefaultTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        pollPause();
    }
}

// Calls `probe` until it returns a value or `timeout` has passed.
template <class Probe>
auto waitFor(Probe probe, Timeout timeout = kDefaultTimeout) -> decltype(probe()) {
    decltype(probe()) found;
    waitUntil([&] { return static_cast<bool>(found = probe()); }, timeout);
    return found;
}

} // namespace zolvan::driver
