// What the window "Регулировка тока" shows, apart from any window system:
// for the last completed design, what each primary tap gives and the choke
// each welding current needs, from the texts typed into its boxes.
#pragma once

#include "calculator/core/primary_taps.h"
#include "calculator/core/windings.h"

#include <array>
#include <cstddef>
#include <string>

namespace zolvan::calculator {

// The texts of the window's input boxes. The taps and the limit are kept
// between openings; the currents follow the design each time it opens.
struct RegulationInputs {
    std::string saturation = "1,7";
    std::array<std::string, kMostTaps> taps;
    std::string chokeFrom; // A
    std::string chokeTo;   // A
    std::string chokeStep; // A
};

// The design's own range of currents in the boxes; empty boxes where it has
// none (no welding current).
void fillChokeRange(const Windings &windings, RegulationInputs &inputs);

// A table's column, one line a row, and its warnings: each row's in words.
// The window has room for this many currents.
inline constexpr std::size_t kChokeRows = 10;

struct TapTable {
    std::string turns; // lines joined by "\r\n"
    std::string voltage;
    std::string induction;
    std::string warnings;
};

struct ChokeTable {
    std::string current;
    std::string arcVoltage;
    std::string reactance;
    std::string inductance;
    std::string warnings;
};

struct RegulationView {
    TapTable taps;
    std::string tapNote;            // what is wrong in the tap boxes, or empty
    std::string openCircuitVoltage; // "Напряжение холостого хода U0: 66,3 В"
    ChokeTable choke;
    std::string chokeNote; // what is wrong in the range, or how many rows show
};

RegulationView regulationView(const Windings &windings, const RegulationInputs &inputs);

// The taps the button puts into the boxes, as texts, with a note where
// there are none; nothing changes where the limit is missing or wrong.
struct TapProposal {
    std::array<std::string, kMostTaps> taps;
    std::string note;
};
std::optional<TapProposal> proposeTaps(const Windings &windings, const RegulationInputs &inputs);

} // namespace zolvan::calculator
