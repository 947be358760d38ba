/*
 * Checks whether a duty percentage or a continuous current density lies within its bounds, both
 * ends included.
 */
#include "calculator/core/duty_rating.h"

namespace zolvan::calculator {

bool isDuty(double percent) {
    return percent >= kLeastDuty && percent <= kGreatestDuty;
}

bool isContinuousDensity(double density) {
    return density >= kLeastDensity && density <= kGreatestDensity;
}

} // namespace zolvan::calculator
