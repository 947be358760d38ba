// zolvan-cli: the calculation from the command line, for scripts and for
// comparing many designs at once.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace zolvan::cli {

enum ExitCode : int {
    kCompleted = 0,
    kStopped = 1,
    kFailed = 2,
    kUsage = 64,
};

struct Console {
    std::ostream &out;
    std::ostream &err;
    // Asks the user a question on the terminal; empty when there is none.
    std::function<std::optional<bool>(const std::string &prompt)> ask;
};

// args excludes the program name; texts are UTF-8.
int run(const std::vector<std::string> &args, Console &console);

} // namespace zolvan::cli
