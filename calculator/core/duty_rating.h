// How hard the windings' wire is worked: the duty cycle (ПВ) at the maximum
// welding current and the current density each material bears all the time.
// A current I at duty D heats a wire like I·√D all the time, so the rule of
// 8 A/mm² (copper) and 5 A/mm² (aluminium) at the maximum current is 4 and
// 2,5 A/mm² all the time at ПВ 25 %: the defaults.
#pragma once

#include "calculator/core/materials.h"
#include "calculator/core/typed_figures.h"

namespace zolvan::calculator {

struct DutyRating {
    double duty = *kDuty.byDefault;
    double copperDensity = *kCopperDensity.byDefault;
    double aluminiumDensity = *kAluminiumDensity.byDefault;

    double density(Material material) const {
        return material == Material::Copper ? copperDensity : aluminiumDensity;
    }
};

} // namespace zolvan::calculator
