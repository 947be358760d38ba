// What a few test turns say about a core whose primary is already on it:
// measured with the primary on the mains and the secondary open, their
// volts per turn give the primary's turns, the core's induction and the
// secondary's turns for the design's open-circuit voltage.
#pragma once

#include "calculator/core/windings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zolvan::calculator {

struct TestWinding {
    std::int64_t turns = 0;  // n
    double voltage = 0;      // V, measured on the test turns
    double mainsVoltage = 0; // V, the mains measured at the same time
};

// The places each figure is kept to; the turns are whole.
inline constexpr int kVoltsPerTurnPlaces = 3;

struct TestWindingFigures {
    double voltsPerTurn = 0;         // V at the nominal mains, e = (U/n)·(U1/U_mains)
    std::int64_t primaryTurns = 0;   // U1/e
    double induction = 0;            // T, e/(0,023088·S·0,95), as the taps
    bool saturated = false;          // the unrounded induction above the limit
    std::int64_t secondaryTurns = 0; // U2/e
    double openCircuitVoltage = 0;   // V, the turns times e
    std::int64_t moreTurns = 0;      // than the design's N2; fewer below 0
    bool operator==(const TestWindingFigures &) const = default;
};

// Nothing for windings no completed design has (no turns, mains, output
// voltage or section). A test winding out of the ranges of kTestTurns,
// kTestVoltage or kMeasuredMains: std::invalid_argument.
std::optional<TestWindingFigures> testWindingFigures(const Windings &windings,
                                                     const TestWinding &test, double saturation);

// "на 36 витков больше, чем в расчёте", "на 2 витка меньше, чем в расчёте",
// "столько же, сколько в расчёте".
std::string moreTurnsWords(std::int64_t moreTurns);

} // namespace zolvan::calculator
