// Taps on the primary: what each gives at the torch and in the core. Fewer
// primary turns raise the open-circuit voltage and the core's induction
// alike, and a tap that removes too many makes a transformer that is unsafe
// to touch and hums in saturation.
#pragma once

#include "calculator/core/windings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zolvan::calculator {

// The usual limit for a welding transformer's open-circuit voltage on
// alternating current.
inline constexpr double kOpenCircuitLimit = 80;    // V
inline constexpr double kDefaultSaturation = 1.7;  // T
inline constexpr double kLeastSaturation = 1.0;    //
inline constexpr double kGreatestSaturation = 2.0; //
inline constexpr std::size_t kMostTaps = 5;
// The decimals each figure is shown with, in the window and by the CLI.
inline constexpr int kVoltagePlaces = 1;   // V
inline constexpr int kInductionPlaces = 2; // T

bool isSaturation(double tesla);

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
std::vector<TapRow> tapRows(const Windings &windings, const std::vector<std::int64_t> &taps,
                            double saturation);

// With n_min the fewest turns whose row has no warning and a step of
// s = ⌈(N1 − n_min) / 5⌉: N1 − s, N1 − 2s, … while at least n_min. None
// where the full winding is warned already.
std::vector<std::int64_t> proposedTaps(const Windings &windings, double saturation);

// How a warning reads, in the window and in the CLI's text: "напряжение
// выше 80 В", "индукция выше 1,7 Тл" (the limit), "вне обмотки".
std::string warningWords(TapWarning warning, double saturation);

// The open-circuit voltage of the full winding, U1·N2/N1, V; nothing where
// tapRows has no rows.
std::optional<double> fullWindingVoltage(const Windings &windings);

} // namespace zolvan::calculator
