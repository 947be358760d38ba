#pragma once

#include "calculator/core/calculation.h"
#include "calculator/core/duty_rating.h"
#include "calculator/core/wire_choice.h"
#include "cli/choke_output.h"
#include "cli/tap_output.h"
#include "cli/window_output.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zolvan::cli {

// A bad command line; its text is meant for the user.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Answers { Ask, Yes, No };

struct Sweep {
    long long start = 0;
    long long stop = 0;
    long long step = 1;
    std::vector<long long> currents() const;
};

struct Options {
    calculator::DesignInput input;
    std::optional<Sweep> sweep;                  // set when --current is start:stop:step
    std::optional<calculator::WireOptions> wire; // set by --wire
    std::optional<WindowOptions> window;         // set by --window or --window-diameter
    // Set by --duty, --copper-density or --aluminium-density; the windings'
    // sections follow it either way, the default rating without it.
    std::optional<calculator::DutyRating> duty;
    bool coreLimit = false;            // set by --core: also what the core gives
    std::optional<TapOptions> taps;    // set by --taps
    std::optional<ChokeOptions> choke; // set by --choke
    Answers answers = Answers::Ask;
    bool json = false;
    bool csv = false;
    bool help = false;
};

Options parseOptions(const std::vector<std::string> &args);

extern const char *const kUsageText;

} // namespace zolvan::cli
