// What the window "Провод и окно" shows, apart from any window system: for
// the last completed design, the wire to buy for each winding, whether both
// windings fit the core's window, how long one may weld and what the core
// gives, from the texts typed into its boxes.
#pragma once

#include "calculator/core/box_entry.h"
#include "calculator/core/window_picture.h"
#include "calculator/core/windings.h"

#include <string>

namespace zolvan::calculator {

// The texts of the window's input boxes, kept between its openings.
struct WireWindowInputs {
    std::string windowWidth;    // mm, a rod core's window
    std::string windowHeight;   // mm
    std::string windowDiameter; // mm, a toroid's inner diameter
    std::string fillLimit = "0,3";
    std::string stripThickness; // mm; empty: no strip
    std::string maxStrand = "2,5";
    std::string duty = "25";              // ПВ, %
    std::string copperDensity = "4";      // A/mm², all the time
    std::string aluminiumDensity = "2,5"; //
};

// The label of the first window box, which follows the core type; a toroid
// has no second box.
std::string windowSizeLabel(std::int16_t coreType);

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

WireWindowView wireWindowView(const Windings &windings, const WireWindowInputs &inputs);

} // namespace zolvan::calculator
