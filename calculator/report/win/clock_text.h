// The clock reading as the reports show it.
#pragma once

#include <string>

namespace zolvan::calculator {

struct ClockText {
    std::string date; // the user's locale short date
    std::string time; // the user's locale long time
};

// One reading of the local clock, rendered as date and as time.
ClockText readClockText();

} // namespace zolvan::calculator
