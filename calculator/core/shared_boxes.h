// What the boxes several windows share give each of them: the windings'
// rating (ПВ and the densities) and the core's window, read from the one
// store of typed texts and said in the same words wherever they are wrong.
#pragma once

#include "calculator/core/box_entry.h"
#include "calculator/core/duty_rating.h"
#include "calculator/core/typed_inputs.h"
#include "calculator/core/window_check.h"

#include <string>

namespace zolvan::calculator {

// The rating as typed: each winding's section follows from ПВ and the
// density of its own material.
struct TypedRating {
    Entry duty;
    Entry copper;
    Entry aluminium;

    // What a winding of `material` depends on.
    Entry::State winding(Material material) const;
    // The typed figures, the defaults in place of those missing or wrong.
    DutyRating rating() const;
    // The first of the three that is missing or wrong, said in words; empty
    // when all are right.
    std::string message() const;
};

TypedRating typedRating(const TypedInputs &inputs);

// The window's size as typed for the core type.
struct TypedWindow {
    Entry::State state = Entry::State::Missing;
    CoreWindow window; // its sizes are in range only when the state is good
    std::string note;  // what to type, or what is wrong; empty when good
};

TypedWindow typedWindow(CoreType coreType, const TypedInputs &inputs);

} // namespace zolvan::calculator
