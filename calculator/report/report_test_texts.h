// A filled set of window texts for the report tests.
#pragma once

#include "calculator/report/report_texts.h"

namespace zolvan::calculator {

// Inline so that several test files can include it. The primary current has three decimals, so the
// tests see it rounded to 23,46, while every other value passes through as written.
inline ReportTexts sampleReportTexts() {
    return {
        .mainsVoltage = "220",
        .outputVoltage = "50",
        .maxWeldCurrent = "160",
        .coreSection = "42",
        .primaryMaterial = "Медь",
        .secondaryMaterial = "Алюминий",
        .coreType = "Стержневой",
        .maxInduction = "1,5",
        .overallPower = "4225",
        .requiredPower = "1625",
        .primaryTurns = "237",
        .secondaryTurns = "54",
        .primaryWireSection = "5,73",
        .secondaryWireSection = "32",
        .primaryMaxCurrent = "23,456",
    };
}

} // namespace zolvan::calculator
