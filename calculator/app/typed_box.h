// How a window after the calculation binds an input box to the store of
// what the user typed: the box shows the store's text and each change to it
// goes back there.
#pragma once

#include "calculator/core/typed_inputs.h"

#include <string>

namespace zolvan::calculator {

struct TypedBox {
    int id;
    std::string &(*text)(TypedInputs &inputs);
};

} // namespace zolvan::calculator
