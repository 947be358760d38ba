// For the tests: the windings of a run at the window's defaults, every
// question answered OK.
#pragma once

#include "calculator/core/recording_host.h"
#include "calculator/core/windings.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zolvan::calculator {

struct DesignChoices {
    std::int16_t coreType = 0;
    std::int16_t primaryMaterial = 0;
    std::int16_t secondaryMaterial = 0;
    const char *coreSection = ""; // suggested
    const char *outputVoltage = "65";
};

// Throws where the run does not complete, so that a test never reads windings that are not there.
inline Windings windingsAt(const std::string &current, const DesignChoices &choices = {}) {
    DesignInput input;
    input.maxWeldCurrent = current;
    input.coreSection = choices.coreSection;
    input.outputVoltage = choices.outputVoltage;
    input.coreType.index = choices.coreType;
    input.primaryMaterial.index = choices.primaryMaterial;
    input.secondaryMaterial.index = choices.secondaryMaterial;
    RecordingHost host;
    const std::optional<DesignResult> result = calculateDesign(input, host).result;
    if (!result) {
        throw std::logic_error("no completed design at " + current + " A");
    }
    return result->windings;
}

// A current only pasting gets into the window: windings without copper.
inline Windings windingsWithoutCopper() {
    return windingsAt(
        "-30", {.coreType = 0, .primaryMaterial = 0, .secondaryMaterial = 0, .coreSection = "50"});
}

} // namespace zolvan::calculator
