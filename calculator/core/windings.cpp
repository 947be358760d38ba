/*
 * Rebuilds the two windings of a design run that completed, for the window check and the picture.
 * Turns and the primary's current come from the run's result; the welding current, the mains
 * voltage and the core section are converted again from the input's texts. A run that did not
 * complete, or texts that no longer convert, give nothing.
 */
#include "calculator/core/windings.h"

namespace zolvan::calculator {

std::optional<Windings> windingsOf(const DesignInput &input, const DesignOutcome &outcome) {
    if (outcome.status != DesignStatus::Completed || !outcome.result) {
        return std::nullopt;
    }
    const DesignResult &r = *outcome.result;
    try {
        // The completed run converted these texts already, the same way.
        const std::string &coreText = outcome.suggestedCoreSection.value_or(input.coreSection);
        return Windings{
            .primaryTurns = r.primaryTurns,
            .secondaryTurns = r.secondaryTurns,
            .primaryCurrent = r.primaryMaxCurrent,
            .secondaryCurrent = static_cast<double>(textToInt16(input.maxWeldCurrent)),
            .primaryMaterial = input.primaryMaterial.index,
            .secondaryMaterial = input.secondaryMaterial.index,
            .coreType = input.coreType.index,
            .coreSection = static_cast<double>(textToSingle(coreText)),
            .overallPower = static_cast<double>(r.overallPower),
            .mainsVoltage = static_cast<double>(textToInt16(input.mainsVoltage)),
            .rating = {},
        };
    } catch (const CalcFailure &) {
        return std::nullopt; // an outcome that did not come from this input
    }
}

} // namespace zolvan::calculator
