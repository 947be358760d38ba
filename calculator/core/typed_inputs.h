// The texts a user types into the windows after the main one, kept by the
// main window across calculations, each window reading and writing its own.
// Each starts at the default of its figure's row.
#pragma once

#include "calculator/core/primary_taps.h"
#include "calculator/core/typed_figures.h"

#include <array>
#include <string>

namespace zolvan::calculator {

struct TypedInputs {
    std::string windowWidth = kWindowSize.defaultText();    // mm, a rod core's window
    std::string windowHeight = kWindowSize.defaultText();   // mm
    std::string windowDiameter = kWindowSize.defaultText(); // mm, a toroid's inner diameter
    std::string fillLimit = kFillLimit.defaultText();
    std::string stripThickness = kStripThickness.defaultText();     // mm; empty: no strip
    std::string maxStrand = kMaxStrand.defaultText();               // mm
    std::string duty = kDuty.defaultText();                         // ПВ, %
    std::string copperDensity = kCopperDensity.defaultText();       // A/mm², all the time
    std::string aluminiumDensity = kAluminiumDensity.defaultText(); //
    std::string saturation = kSaturation.defaultText();             // T
    std::array<std::string, kMostTaps> taps{};                      // turns
    // A, put in from the design each time the window "Регулировка тока" opens.
    std::string chokeFrom{};
    std::string chokeTo{};
    std::string chokeStep{};
    // The core's steel: empty leg sizes are the design's square leg.
    std::string legWidth{};                           // mm, a
    std::string stackThickness{};                     // mm, b
    std::string toroidDiameter{};                     // mm, outer D
    std::string toroidHeight{};                       // mm, h
    std::string turnLength{};                         // mm; empty: estimated
    std::string reserve = kReserve.defaultText();     // %
    std::string steelLoss = kSteelLoss.defaultText(); // W/kg at 1,5 T
    std::string testTurns{};
    std::string testVoltage{};   // V
    std::string measuredMains{}; // V; empty: the design's mains
};

} // namespace zolvan::calculator
