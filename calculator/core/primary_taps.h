// Taps on the primary: what each gives at the torch and in the core. Fewer
// primary turns raise the open-circuit voltage and the core's induction
// alike, and a tap that removes too many makes a transformer that is unsafe
// to touch and hums in saturation.
#pragma once

#include "calculator/core/windings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zolvan::calculator {

// The usual limit for a welding transformer's open-circuit voltage on
// alternating current.
inline constexpr double kOpenCircuitLimit = 80; // V
inline constexpr std::size_t kMostTaps = 5;
// The decimals each figure is shown with, in the window and by the CLI.
inline constexpr int kVoltagePlaces = 1;   // V
inline constexpr int kInductionPlaces = 2; // T

enum class TapWarning { Voltage, Saturation, OutOfRange };

struct TapRow {
    std::int64_t turns = 0;
    // Unrounded; nothing for a tap outside the winding.
    std::optional<double> openCircuitVoltage; // V
    std::optional<double> induction;          // T
    // Voltage before saturation; a tap outside the winding has only that.
    std::vector<TapWarning> warnings;
};

// The full winding's row first, then one for each tap as given; where the
// secondary has as many turns as the primary or more, the full winding's
// alone. Empty for windings no completed design has (no turns, mains or
// section).
std::vector<TapRow> tapRows(const Windings &windings, std::span<const std::int64_t> taps,
                            double saturation);

// At most kMostTaps taps, as many as the window has boxes: no more fit.
struct TapSet {
    std::array<std::int64_t, kMostTaps> turns{};
    std::size_t count = 0;
    std::span<const std::int64_t> list() const { return {turns.data(), count}; }
};

// With n_min the fewest turns whose row has no warning and a step of
// s = ⌈(N1 − n_min) / 5⌉: N1 − s, N1 − 2s, … while at least n_min. None
// where the full winding is warned already.
TapSet proposedTaps(const Windings &windings, double saturation);

// How a row's warnings read, in the window and in the CLI's text, one after
// another: "напряжение выше 80 В, индукция выше 1,7 Тл" (the limit), or
// "вне обмотки".
std::string warningWords(const std::vector<TapWarning> &warnings, double saturation);

// The induction the calculation gives a core of `coreSection` cm² at
// `voltsPerTurn`: its 0,023088·B·S·0,95 solved for B, T.
double calculationInduction(double voltsPerTurn, double coreSection);

// The open-circuit voltage of the full winding, U1·N2/N1, V; nothing where
// tapRows has no rows.
std::optional<double> fullWindingVoltage(const Windings &windings);

} // namespace zolvan::calculator
