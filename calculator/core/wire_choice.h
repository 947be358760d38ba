// Which wire to buy for a winding of a given conductor section.
#pragma once

#include "calculator/core/typed_figures.h"

#include <optional>

namespace zolvan::calculator {

// The strand limit and strip thickness are at least kMaxStrand's and
// kStripThickness's least: a thinner one would give an endless strip or no
// strand at all. The default strand is the thickest wire comfortably wound
// by hand.
struct WireOptions {
    double maxStrandDiameter = *kMaxStrand.byDefault; // mm
    std::optional<double> stripThickness;             // mm
};

// Several round wires of one size wound together as one conductor.
struct Strands {
    int count = 0;
    double diameter = 0; // mm, a metric nominal diameter
    double area = 0;     // mm2 of all of them, to 0,01
};

struct WireChoice {
    double diameter = 0;                    // mm, of one round wire of the section, to 0,01
    std::optional<double> standardDiameter; // mm, the thinnest metric size that is enough
    std::optional<int> awg;                 // the thinnest AWG that is enough (see awgName)
    std::optional<Strands> strands;         // fewest strands no thicker than the limit
    std::optional<double> stripWidth;       // mm, in steps of 0,5, with stripThickness
};

// For a winding's exact conductor section in mm2 (the current over the
// density, not the whole mm2 the window shows); nothing for a section of 0
// or less.
std::optional<WireChoice> chooseWire(double section, const WireOptions &options);

} // namespace zolvan::calculator
