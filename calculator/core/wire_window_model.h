// What the window "Провод и окно" shows, apart from any window system: for
// the last completed design, the wire to buy for each winding, whether both
// windings fit the core's window, how long one may weld and what the core
// gives, from the texts typed into its boxes.
#pragma once

#include "calculator/core/box_entry.h"
#include "calculator/core/typed_inputs.h"
#include "calculator/core/window_picture.h"
#include "calculator/core/windings.h"

#include <string>

namespace zolvan::calculator {

// The label of the first window box, which follows the core type; a toroid
// has no second box.
std::string windowSizeLabel(CoreType coreType);

struct WindingView {
    std::string section;          // mm2, to 0,001
    std::string diameter;         // mm, of one round wire of the section, to 0,01
    std::string standardDiameter; // mm
    std::string awg;
    std::string strands;    // "2 × 2,0": how many of which diameter, mm
    std::string stripWidth; // mm
};

struct DutyView {
    std::string primaryDensity;    // A/mm² at the maximum current, to 0,1
    std::string secondaryDensity;  //
    std::string continuousCurrent; // A, at ПВ 100 %
    std::string currentAt60;       // A, at ПВ 60 %
    std::string minutesInTen;      // to 0,1
    std::string equivalentPower;   // VA
};

struct WireWindowView {
    WindingView primary;
    WindingView secondary;
    std::string copperArea;     // mm2, to 0,1
    std::string fill;           // %, to 0,1
    std::string minimumArea;    // mm2
    std::string verdict;        // a sentence
    bool verdictWarns = false;  // the windings do not fit: the verdict is red
    std::string maximumCurrent; // A
    DutyView duty;
    std::string core; // what the core gives, a sentence
    WindowPicture picture;
};

// From the texts of the window's boxes in `inputs`.
WireWindowView wireWindowView(const Windings &windings, const TypedInputs &inputs);

} // namespace zolvan::calculator
