// What the window "Регулировка тока" shows, apart from any window system:
// for the last completed design, what each primary tap gives and the choke
// each welding current needs, from the texts typed into its boxes.
#pragma once

#include "calculator/core/primary_taps.h"
#include "calculator/core/typed_inputs.h"
#include "calculator/core/windings.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace zolvan::calculator {

// The design's own range of currents in the boxes; empty boxes where it has
// none (no welding current). The saturation limit and the taps are kept.
void fillChokeRange(const Windings &windings, TypedInputs &inputs);

// A table's column, one line a row, and its warnings: each row's in words.
// The window has room for this many currents.
inline constexpr std::size_t kChokeRows = 10;

struct TapColumns {
    std::string turns; // lines joined by "\r\n"
    std::string voltage;
    std::string induction;
    std::string warnings;
};

struct ChokeColumns {
    std::string current;
    std::string electrode; // the electrodes the current suits
    std::string arcVoltage;
    std::string reactance;
    std::string inductance;
    std::string warnings;
};

struct RegulationView {
    TapColumns taps;
    std::string tapNote;            // what is wrong in the tap boxes, or empty
    std::string openCircuitVoltage; // "Напряжение холостого хода U0: 66,3 В"
    ChokeColumns choke;
    std::string chokeNote; // what is wrong in the range, or how many rows show
};

// From the texts of the window's boxes in `inputs`.
RegulationView regulationView(const Windings &windings, const TypedInputs &inputs);

// The taps the button puts into the boxes, as texts, with a note where
// there are none; nothing changes where the limit is missing or wrong.
struct TapProposal {
    std::array<std::string, kMostTaps> taps;
    std::string note;
};
std::optional<TapProposal> proposeTaps(const Windings &windings, const TypedInputs &inputs);

} // namespace zolvan::calculator
