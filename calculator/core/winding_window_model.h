// What the window "Намотка и потери" shows, apart from any window system:
// for the last completed design, the windings as built (the mean turn, the
// wire to buy, resistances and losses), the steel and the efficiency, and
// what a test winding says, from the texts typed into its boxes.
#pragma once

#include "calculator/core/typed_inputs.h"
#include "calculator/core/windings.h"

#include <string>

namespace zolvan::calculator {

// What a leg box shows while the store's text is empty: the side of the
// design's square leg, to 0,1 mm. The figures take the side unrounded.
std::string squareLegText(const Windings &windings);
// What the measured mains box shows while the store's text is empty: the
// design's mains voltage.
std::string designMainsText(const Windings &windings);

struct BuiltWindingView {
    std::string length;        // m
    std::string lengthToBuy;   // m
    std::string mass;          // kg
    std::string massToBuy;     // kg
    std::string resistance;    // mΩ at 20 °C
    std::string resistanceHot; // mΩ at 75 °C
    std::string loss;          // W
};

struct WindingWindowView {
    // The frame "Обмотки".
    std::string legBuild;   // mm
    std::string turnLength; // mm
    BuiltWindingView primary;
    BuiltWindingView secondary;
    std::string windingsNote; // what to type, or what is wrong

    // The frame "Потери и сталь".
    std::string copperLoss;
    std::string meanCopperLoss;
    std::string voltageDrop;
    std::string grossSection;
    std::string netSection;
    std::string path;
    std::string steelMass;
    std::string induction;
    std::string steelLoss;
    std::string arcPower;
    std::string efficiency;
    std::string meanHeat;
    std::string lossNote; // what to type, what is wrong, or how far the section is off

    // The frame "Пробная обмотка".
    std::string voltsPerTurn;
    std::string primaryTurns;
    std::string testInduction;
    bool testSaturated = false; // the induction is above the saturation limit: it is red
    std::string secondaryTurns;
    std::string openCircuitVoltage;
    std::string moreTurns; // than the design's winding II, in words
    std::string testNote;  // what to type, or what is wrong
};

// From the texts of the window's boxes in `inputs`.
WindingWindowView windingWindowView(const Windings &windings, const TypedInputs &inputs);

} // namespace zolvan::calculator
