// The fifteen texts of the main window that a report records, exactly as
// the controls show them (UTF-8, untrimmed, not re-parsed).
#pragma once

#include <string>

namespace zolvan::calculator {

struct ReportTexts {
    std::string mainsVoltage;
    std::string outputVoltage;
    std::string maxWeldCurrent;
    std::string coreSection;
    std::string primaryMaterial;
    std::string secondaryMaterial;
    std::string coreType;
    std::string maxInduction;
    std::string overallPower;
    std::string requiredPower;
    std::string primaryTurns;
    std::string secondaryTurns;
    std::string primaryWireSection;
    std::string secondaryWireSection;
    std::string primaryMaxCurrent;
};

} // namespace zolvan::calculator
