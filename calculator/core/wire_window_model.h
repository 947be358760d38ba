// What the window "Провод и окно" shows, apart from any window system: for
// the last completed design, the wire to buy for each winding and whether
// both windings fit the core's window, from the texts typed into its boxes.
#pragma once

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
};

// The label of the first window box, which follows the core type; a toroid
// has no second box.
std::string windowSizeLabel(std::int16_t coreType);

// A number in a box that shows a result whose input is empty or wrong.
inline constexpr const char *kMissingWord = "нет данных";
inline constexpr const char *kWrongWord = "ошибка";

struct WindingView {
    std::string section;          // mm2, to 0,001
    std::string diameter;         // mm, of one round wire of the section, to 0,01
    std::string standardDiameter; // mm
    std::string awg;
    std::string strands;    // "2 × 2,0": how many of which diameter, mm
    std::string stripWidth; // mm
};

struct WireWindowView {
    WindingView primary;
    WindingView secondary;
    std::string copperArea;     // mm2, to 0,1
    std::string fill;           // %, to 0,1
    std::string minimumArea;    // mm2
    std::string verdict;        // a sentence
    std::string maximumCurrent; // A
};

WireWindowView wireWindowView(const Windings &windings, const WireWindowInputs &inputs);

} // namespace zolvan::calculator
