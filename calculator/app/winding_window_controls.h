// The controls of the window "Намотка и потери", one row each.
#pragma once

#include "calculator/app/typed_box.h"
#include "calculator/core/winding_window_model.h"
#include "common/win/control_table.h"

#include <string>
#include <utility>
#include <vector>

namespace zolvan::calculator {

// The size of the window's client area in twips.
constexpr int kWindingClientWidthTwips = 12000;
constexpr int kWindingClientHeightTwips = 8370;

// The help topic of the window and of the menu item that opens it.
constexpr int kWindingHelpContext = 11;

// A rod core has a leg a × b and a window W × H, a toroid an outer diameter
// and height D × h and a hole d.
std::vector<win::ControlSpec> windingWindowControls(CoreType coreType);

// The input boxes of the core type and the typed texts they hold; the leg's
// boxes and the measured mains show the design's figures while empty.
std::vector<TypedBox> windingInputBoxes(const Windings &design);

// Each result and note with the text it shows.
std::vector<std::pair<int, std::string>> windingWindowTexts(const WindingWindowView &view);

} // namespace zolvan::calculator
