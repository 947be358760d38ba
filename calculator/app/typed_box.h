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
    // What the box shows for an empty text in the store, a figure of the
    // design; the same text typed goes back as empty, so that the box
    // follows the next design's figure.
    std::string defaultText{};

    // The text the box shows for `stored`, and the one the store keeps for
    // `shown`.
    const std::string &shown(const std::string &stored) const {
        return stored.empty() ? defaultText : stored;
    }
    std::string stored(const std::string &shown) const {
        return shown == defaultText ? std::string() : shown;
    }
};

} // namespace zolvan::calculator
