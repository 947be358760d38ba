// How hard the windings' wire is worked: the duty cycle (ПВ) at the maximum
// welding current and the current density each material bears all the time.
// A current I at duty D heats a wire like I·√D all the time, so the rule of
// 8 A/mm² (copper) and 5 A/mm² (aluminium) at the maximum current is 4 and
// 2,5 A/mm² all the time at ПВ 25 %: the defaults.
#pragma once

#include <cstdint>

namespace zolvan::calculator {

inline constexpr double kDefaultDuty = 25; // %
inline constexpr double kLeastDuty = 5;
inline constexpr double kGreatestDuty = 100;
inline constexpr double kDefaultCopperDensity = 4;      // A/mm², all the time
inline constexpr double kDefaultAluminiumDensity = 2.5; // A/mm², all the time
inline constexpr double kLeastDensity = 1;
inline constexpr double kGreatestDensity = 10;

// 5 to 100 %.
bool isDuty(double percent);
// 1 to 10 A/mm².
bool isContinuousDensity(double amperesPerSquareMillimetre);

struct DutyRating {
    double duty = kDefaultDuty;
    double copperDensity = kDefaultCopperDensity;
    double aluminiumDensity = kDefaultAluminiumDensity;

    // A material's list index: copper (0), or aluminium for any other, as
    // the calculation counts it.
    double density(std::int16_t material) const {
        return material == 0 ? copperDensity : aluminiumDensity;
    }
};

} // namespace zolvan::calculator
