// A completed design's two windings, as the wire to buy, the core's window
// and the regulation of the current need them: turns, currents, materials,
// the mains and the exact conductor sections for a duty rating.
#pragma once

#include "calculator/core/duty_rating.h"
#include "calculator/core/materials.h"

#include <cmath>
#include <cstdint>

namespace zolvan::calculator {

struct Windings {
    std::int16_t primaryTurns = 0;
    std::int16_t secondaryTurns = 0;
    double primaryCurrent = 0;   // A: the primary's maximum current as the calculation gives it
    double secondaryCurrent = 0; // A: the welding current
    Material primaryMaterial = Material::Copper;
    Material secondaryMaterial = Material::Copper;
    CoreType coreType = CoreType::Rod;
    double coreSection = 0;   // cm², typed or suggested, as the calculation converted it
    double overallPower = 0;  // VA: the output voltage times the welding current
    double mainsVoltage = 0;  // V, as the calculation converted it
    double outputVoltage = 0; // V, the open-circuit voltage U2 as the calculation converted it
    DutyRating rating;

    double primaryDensity() const { return rating.density(primaryMaterial); }
    double secondaryDensity() const { return rating.density(secondaryMaterial); }
    // √(ПВ/100): the share of its maximum that a current heats like all the time.
    double dutyFactor() const { return std::sqrt(rating.duty / 100); }
    // mm², unrounded: S = I·√(ПВ/100) / j. The window's results are these
    // rounded to whole mm² at the default rating.
    double primarySection() const { return primaryCurrent * dutyFactor() / primaryDensity(); }
    double secondarySection() const { return secondaryCurrent * dutyFactor() / secondaryDensity(); }
};

} // namespace zolvan::calculator
