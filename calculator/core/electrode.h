// Which electrode suits a welding current, as the help's page on the
// maximum current tells it: its table of diameters, and where none of them
// fits, its rough rule of 30 to 40 A for each millimetre.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zolvan::calculator {

// The rule's diameters are shown to 0,1 mm.
inline constexpr int kElectrodePlaces = 1;

// The rule's diameters, mm, unrounded: I/40 to I/30.
struct ElectrodeRange {
    double thinnest = 0;
    double thickest = 0;
};

struct ElectrodeChoice {
    // The table's diameters, mm, whose currents (both ends included) hold
    // the current, thinnest first.
    std::vector<int> table;
    // Where the table holds none: the rule's.
    std::optional<ElectrodeRange> rule;
};

// Neither for a current of 0 or less: no electrode carries no current.
ElectrodeChoice electrodeFor(double current);

// "2", "3 и 4", "≈ 2,1–2,8", or "—" for neither.
std::string electrodeWords(const ElectrodeChoice &choice);

} // namespace zolvan::calculator
