#include "calculator/core/duty_figures.h"

#include "calculator/core/number_text.h"

#include <algorithm>
#include <cmath>

namespace zolvan::calculator {
namespace {

// A current that is whole on paper (160 √0,36 = 96) may come out a hair
// below it in binary; it must not lose an ampere.
std::int64_t wholeAmperesAtMost(double current, double maximum) {
    return static_cast<std::int64_t>(std::floor(std::min(current * (1 + 1e-12), maximum)));
}

} // namespace

std::optional<DutyFigures> dutyFigures(const Windings &w) {
    const double current = w.secondaryCurrent;
    // No windings (a current of 0 or less, or no turns): no duty either.
    if (!(current > 0) || !(w.primarySection() > 0) || !(w.secondarySection() > 0)) {
        return std::nullopt;
    }
    const double duty = w.rating.duty;
    return DutyFigures{
        .duty = duty,
        .primaryDensity = toTenths(w.primaryCurrent / w.primarySection()),
        .secondaryDensity = toTenths(current / w.secondarySection()),
        .continuousCurrent = wholeAmperesAtMost(current * std::sqrt(duty / 100), current),
        .currentAt60 = wholeAmperesAtMost(current * std::sqrt(duty / 60), current),
        .minutesInTen = toTenths(duty / 10),
        .equivalentPower = static_cast<std::int64_t>(std::round(w.overallPower * w.dutyFactor())),
    };
}

} // namespace zolvan::calculator
