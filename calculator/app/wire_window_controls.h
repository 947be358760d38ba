// The controls of the window "Провод и окно", one row each.
#pragma once

#include "calculator/app/typed_box.h"
#include "calculator/core/wire_window_model.h"
#include "common/win/control_table.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zolvan::calculator {

// The size of the window's client area in twips.
constexpr int kWireClientWidthTwips = 10455;
constexpr int kWireClientHeightTwips = 8625;

// The help topic of the window and of the menu that opens it.
constexpr int kWireHelpContext = 9;

// A rod core's window has a width and a height, a toroid's an inner diameter.
std::vector<win::ControlSpec> wireWindowControls(CoreType coreType);

// The input box that holds each of the typed texts, for the core type.
std::vector<TypedBox> wireInputBoxes(CoreType coreType);

// Each result box with the text it shows.
std::vector<std::pair<int, std::string>> wireWindowTexts(const WireWindowView &view);

} // namespace zolvan::calculator
