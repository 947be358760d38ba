// Whether both windings fit the core's window: the bare copper of a design
// against the share of the window that copper can take once insulation,
// formers and gaps are counted (the fill limit).
#pragma once

#include "calculator/core/windings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace zolvan::calculator {

// The window a rod core's windings pass through: width x height, mm.
struct RodWindow {
    double width = 0;
    double height = 0;
};
// A toroid's hole, by its inner diameter in mm.
struct ToroidWindow {
    double diameter = 0;
};
using CoreWindow = std::variant<RodWindow, ToroidWindow>;

// mm2: width x height, or pi d2 / 4.
double windowArea(const CoreWindow &window);

struct WindowCheck {
    double area = 0;       // W, mm2, to 0,1
    double copperArea = 0; // A, mm2, to 0,1
    double fill = 0;       // A / W in %, to 0,1
    double fillLimit = 0;  // k, a fraction
    bool fits = false;     // A <= k W
    // A / k rounded up to whole mm2: the smallest window that would do.
    std::int64_t minimumArea = 0;
    // The largest welding current whose windings, with the same turns, fit
    // this window at the same rating: k W / (N2 √D (1/j1 + 1/j2)) rounded
    // down to whole amperes.
    std::int64_t maximumCurrent = 0;
};

// A = N1 q1 + N2 q2 in mm2, to 0,1; nothing for windings without a positive
// section and turns (a current of 0 or less). Every figure of the check
// follows from A as shown: the single-precision primary current leaves a
// hair over a whole number that must not turn 5200 mm2 into 5201.
std::optional<double> copperArea(const Windings &windings);

// A / k rounded up to whole mm2. The fill limit must be in kFillLimit's range;
// std::invalid_argument otherwise.
std::int64_t minimumWindowArea(double copperArea, double fillLimit);

// Nothing where copperArea() gives nothing. The window's sizes and the fill
// limit must be in the ranges of kWindowSize and kFillLimit; std::invalid_argument otherwise.
std::optional<WindowCheck> checkWindow(const Windings &windings, const CoreWindow &window,
                                       double fillLimit);

// "Обмотки помещаются в окно", or the smallest window that would do.
std::string fitVerdict(const WindowCheck &check);

} // namespace zolvan::calculator
