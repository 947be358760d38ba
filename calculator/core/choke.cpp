/*
 * Builds the choke table for a design: each current of a range, counted from its first value by a
 * fixed step, gets the load line's arc voltage, the reactance that lets the full winding's
 * open-circuit voltage drive it, and that reactance's inductance at 50 Hz. chokeRows takes U0 once
 * from the windings and calls chokeRow for every current in order.
 */
#include "calculator/core/choke.h"

#include <cmath>
#include <numbers>

namespace zolvan::calculator {

double arcVoltage(double current) {
    // The two pieces meet at 600 A, where 20 + 0,04·600 = 44 V, so the line has no jump.
    return current <= 600 ? 20 + 0.04 * current : 44;
}

std::optional<double> limitingReactance(double openCircuitVoltage, double current) {
    const double arc = arcVoltage(current);
    // An open-circuit voltage equal to the arc's counts as too low, since the root would be zero.
    if (current <= 0 || openCircuitVoltage <= arc) {
        return std::nullopt;
    }
    // For 64 V and 200 A: Ud = 28 V, √(4096 − 784) ≈ 57,55, over 200 gives ≈ 0,288 Ω.
    return std::sqrt(openCircuitVoltage * openCircuitVoltage - arc * arc) / current;
}

double inductanceOf(double reactance) {
    // X / (2π·50) is in henries and the 1000 gives millihenries, so 0,288 Ω is about 0,92 mH.
    return 1000 * reactance / (2 * std::numbers::pi * 50);
}

ChokeRow chokeRow(double openCircuitVoltage, double current) {
    const std::optional<double> reactance = limitingReactance(openCircuitVoltage, current);
    // The arc voltage is filled in even where no reactance exists, and the inductance only where
    // one does.
    return {.current = current,
            .arcVoltage = arcVoltage(current),
            .reactance = reactance,
            .inductance = reactance ? std::optional(inductanceOf(*reactance)) : std::nullopt};
}

std::optional<std::vector<double>> rangeCurrents(const CurrentRange &range) {
    if (!kChokeCurrent.accepts(range.from) || !kChokeCurrent.accepts(range.to) ||
        !kChokeStep.accepts(range.step)) {
        return std::nullopt;
    }
    // Counted rather than summed, so that a step of 0,1 A reaches its end;
    // a hair short of a whole count is that count.
    const double steps = std::floor(std::abs(range.to - range.from) / range.step + 1e-9);
    // 1 to 100 by 1 is 100 currents and passes; 1 to 101 is 101 and fails.
    if (steps + 1 > kMostChokeCurrents) {
        return std::nullopt;
    }
    const double direction = range.to < range.from ? -1 : 1;
    std::vector<double> currents;
    // Each current is from + k steps rather than a running sum. So 160 to 64 by 20 counts
    // floor(4,8) = 4 steps and ends at 80, not 64.
    for (int k = 0; k <= static_cast<int>(steps); ++k) {
        currents.push_back(range.from + direction * k * range.step);
    }
    return currents;
}

std::optional<CurrentRange> defaultChokeRange(const Windings &w) {
    if (w.secondaryCurrent <= 0) {
        return std::nullopt;
    }
    // For 160 A the range ends at 64 A, giving 160, 140, 120, 100, 80.
    return CurrentRange{.from = w.secondaryCurrent, .to = 0.4 * w.secondaryCurrent, .step = 20};
}

std::optional<ChokeTable> chokeRows(const Windings &windings, const CurrentRange &range) {
    const std::optional<double> openCircuitVoltage = fullWindingVoltage(windings);
    const std::optional<std::vector<double>> currents = rangeCurrents(range);
    // A row with no choke still goes into the table, with empty reactance and inductance.
    if (!openCircuitVoltage || !currents) {
        return std::nullopt;
    }
    ChokeTable table{.openCircuitVoltage = *openCircuitVoltage, .rows = {}};
    for (const double current : *currents) {
        table.rows.push_back(chokeRow(*openCircuitVoltage, current));
    }
    return table;
}

} // namespace zolvan::calculator
