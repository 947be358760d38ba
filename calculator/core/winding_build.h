// The windings as built: the mean turn, the wire to buy in metres and
// kilograms, the resistances and losses, what the steel weighs and loses,
// and how much of the input reaches the arc. Each figure is worked out from
// unrounded values and kept rounded to the places it is shown with, so that
// the window and the CLI show the same; a sum is the rounded sum of its
// unrounded parts.
#pragma once

#include "calculator/core/window_check.h"
#include "calculator/core/windings.h"

#include <optional>
#include <string>
#include <variant>

namespace zolvan::calculator {

// The places each figure is kept to.
inline constexpr int kBuildPlaces = 1;      // mm, the build of one leg
inline constexpr int kMetrePlaces = 1;      // m
inline constexpr int kWireMassPlaces = 2;   // kg
inline constexpr int kResistancePlaces = 1; // mΩ
inline constexpr int kSectionPlaces = 1;    // cm²
inline constexpr int kSteelMassPlaces = 1;  // kg
inline constexpr int kEfficiencyPlaces = 1; // %
// The mean turn, the path, the losses, the powers and a section's offset
// are whole.

// A rod core's leg: its width a and the thickness of its stack b, mm.
struct RodLeg {
    double width = 0;
    double thickness = 0;
};
// A toroid's outside: its outer diameter D and height h, mm.
struct ToroidOutside {
    double diameter = 0;
    double height = 0;
};
using CoreSize = std::variant<RodLeg, ToroidOutside>;

// √(100·S), mm: the side of a square leg of the calculation's section.
double squareLegSide(const Windings &windings);

// A gross section is said to be off the calculation's when it differs from
// it by more than this share.
inline constexpr double kSectionTolerance = 0.05;

struct BuildInputs {
    // The window the windings pass through (of the design's core type);
    // nothing where it is not known.
    std::optional<CoreWindow> window = std::nullopt;
    // The steel's size (of the design's core type); nothing where it is not
    // known. A toroid's outer diameter must be more than its hole.
    std::optional<CoreSize> size = std::nullopt;
    double fillLimit = 0.3;
    std::optional<double> turnLength = std::nullopt; // mm, typed; nothing: estimated
    double reserve = 10;                             // %
    double steelLoss = 2.5;                          // W/kg at 1,5 T and 50 Hz
};

// One winding as built, at the mean turn.
struct WindingAsBuilt {
    double length = 0;        // m
    double lengthToBuy = 0;   // m, with the reserve
    double mass = 0;          // kg of bare metal at the exact section
    double massToBuy = 0;     // kg, with the reserve
    double resistance = 0;    // mΩ at 20 °C
    double resistanceHot = 0; // mΩ at 75 °C
    double loss = 0;          // W at the maximum current, hot
    bool operator==(const WindingAsBuilt &) const = default;
};

struct SteelFigures {
    double grossSection = 0; // cm²
    double netSection = 0;   // cm², 0,95 of the gross
    // %, whole, by which the gross section is more (+) or less (−) than the
    // calculation's; nothing within kSectionTolerance.
    std::optional<double> sectionOff = std::nullopt;
    double path = 0;      // mm, the magnetic path's mean length
    double mass = 0;      // kg
    double induction = 0; // T, as the calculation and the taps define it
    double loss = 0;      // W
    bool operator==(const SteelFigures &) const = default;
};

struct BuildFigures {
    // mm, each leg's (a toroid's hole's) build of bare copper over k;
    // nothing without a window.
    std::optional<double> legBuild = std::nullopt;
    double turnLength = 0; // mm, typed or estimated
    WindingAsBuilt primary;
    WindingAsBuilt secondary;
    double copperLoss = 0;     // W, both windings at the maximum currents, hot
    double meanCopperLoss = 0; // W, at the duty cycle
    double voltageDrop = 0;    // V, both windings' resistance at the maximum current
    std::optional<SteelFigures> steel = std::nullopt; // nothing without the steel's size and window
    double arcPower = 0;                              // W at the maximum current
    std::optional<double> efficiency = std::nullopt;  // %, with the steel
    std::optional<double> meanHeat =
        std::nullopt; // W while welding at the duty cycle, with the steel
    bool operator==(const BuildFigures &) const = default;
};

// Nothing for windings without turns or current (no completed design), or
// without a turn: none typed, and no window and size to estimate it from.
// Sizes out of their rows' ranges (kWindowSize, kLegSize, …), a window or
// size of another core type than the design's, or a toroid no wider than
// its hole: std::invalid_argument.
std::optional<BuildFigures> buildFigures(const Windings &windings, const BuildInputs &inputs);

// "на 12 % больше расчётного", "на 7 % меньше расчётного": a sectionOff.
std::string sectionOffWords(double sectionOff);

} // namespace zolvan::calculator
