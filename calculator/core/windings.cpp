#include "calculator/core/windings.h"

namespace zolvan::calculator {

std::optional<Windings> windingsOf(const DesignInput &input, const DesignOutcome &outcome) {
    if (outcome.status != DesignStatus::Completed || !outcome.result) {
        return std::nullopt;
    }
    const DesignResult &r = *outcome.result;
    try {
        return Windings{
            .primaryTurns = r.primaryTurns,
            .secondaryTurns = r.secondaryTurns,
            .primaryCurrent = r.primaryMaxCurrent,
            // The completed run converted this text already, the same way.
            .secondaryCurrent = static_cast<double>(textToInt16(input.maxWeldCurrent)),
            .primaryDensity = static_cast<double>(currentDensity(input.primaryMaterial.index)),
            .secondaryDensity = static_cast<double>(currentDensity(input.secondaryMaterial.index)),
            .coreType = input.coreType.index,
        };
    } catch (const CalcFailure &) {
        return std::nullopt; // an outcome that did not come from this input
    }
}

} // namespace zolvan::calculator
