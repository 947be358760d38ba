// How long one may weld: what a design's duty rating means at the torch.
#pragma once

#include "calculator/core/windings.h"

#include <cstdint>
#include <optional>

namespace zolvan::calculator {

struct DutyFigures {
    double duty = 0;             // ПВ at the maximum current, %
    double primaryDensity = 0;   // A/mm² at the maximum current, I/S, to 0,1
    double secondaryDensity = 0; //
    // Whole amperes rounded down, never more than the maximum current:
    std::int64_t continuousCurrent = 0; // I √(ПВ/100): at ПВ 100 %
    std::int64_t currentAt60 = 0;       // I √(ПВ/60)
    double minutesInTen = 0;            // ПВ/10, to 0,1
    std::int64_t equivalentPower = 0;   // U2 I √(ПВ/100), whole VA
};

// Nothing for a welding current of 0 or less, or a winding without turns.
std::optional<DutyFigures> dutyFigures(const Windings &windings);

} // namespace zolvan::calculator
