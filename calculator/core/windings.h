// A completed design's two windings, as the wire to buy and the core's
// window need them: turns, currents and the exact conductor sections.
#pragma once

#include "calculator/core/calculation.h"

#include <cstdint>
#include <optional>

namespace zolvan::calculator {

struct Windings {
    std::int16_t primaryTurns = 0;
    std::int16_t secondaryTurns = 0;
    double primaryCurrent = 0;   // A: the primary's maximum current as the calculation gives it
    double secondaryCurrent = 0; // A: the welding current
    double primaryDensity = 0;   // A/mm2
    double secondaryDensity = 0; // A/mm2
    std::int16_t coreType = 0;   // the run's core-type index

    // mm2, unrounded: the current over the density. The window's results
    // are these rounded to whole mm2.
    double primarySection() const { return primaryCurrent / primaryDensity; }
    double secondarySection() const { return secondaryCurrent / secondaryDensity; }
};

// The windings of the run that gave `outcome` from `input`; nothing unless
// it completed.
std::optional<Windings> windingsOf(const DesignInput &input, const DesignOutcome &outcome);

} // namespace zolvan::calculator
