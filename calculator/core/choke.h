// The choke that sets a welding current: the reactance the welding circuit
// needs so that the transformer's open-circuit voltage drives just that
// current through an arc on the conventional load line.
#pragma once

#include "calculator/core/primary_taps.h"
#include "calculator/core/windings.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace zolvan::calculator {

// The decimals each figure is shown with, beside kVoltagePlaces.
inline constexpr int kReactancePlaces = 3;  // Ω
inline constexpr int kInductancePlaces = 2; // mH

// The arc voltage of manual arc welding at `current` A by the conventional
// load line: 20 + 0,04·I up to 600 A, 44 V above.
double arcVoltage(double current);

// X = √(U0² − Ud²) / I, Ω; nothing where the open-circuit voltage is not
// above the arc's, so that no choke gives the current, or for no current.
std::optional<double> limitingReactance(double openCircuitVoltage, double current);

// The inductance of a reactance at 50 Hz, mH.
double inductanceOf(double reactance);

struct ChokeRow {
    double current = 0;    // A
    double arcVoltage = 0; // V
    // Nothing where no choke gives the current.
    std::optional<double> reactance;  // Ω
    std::optional<double> inductance; // mH
};

ChokeRow chokeRow(double openCircuitVoltage, double current);

// How a row without a choke reads, in the window and in the CLI's text.
inline constexpr const char *kNoArcWords = "дуга не горит: U0 не выше напряжения дуги";

// From one current to another, up or down, by a step.
struct CurrentRange {
    double from = 0; // A
    double to = 0;   // A
    double step = 0; // A
};

inline constexpr std::size_t kMostChokeCurrents = 100;

// The currents of a range, `from` first; nothing for one whose currents
// kChokeCurrent or whose step kChokeStep does not accept, or that holds
// more than kMostChokeCurrents.
std::optional<std::vector<double>> rangeCurrents(const CurrentRange &range);

// The design's current and every 20 A below it down to 40 % of it; nothing
// for a welding current of 0 or less.
std::optional<CurrentRange> defaultChokeRange(const Windings &windings);

// The choke for each current of a range, beneath the open-circuit voltage
// of the full winding that drives them.
struct ChokeTable {
    double openCircuitVoltage = 0; // V
    std::vector<ChokeRow> rows;
};

// Nothing where the windings have no open-circuit voltage
// (fullWindingVoltage) or the range no currents (rangeCurrents).
std::optional<ChokeTable> chokeRows(const Windings &windings, const CurrentRange &range);

} // namespace zolvan::calculator
