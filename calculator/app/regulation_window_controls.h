// The controls of the window "Регулировка тока", one row each.
#pragma once

#include "calculator/app/typed_box.h"
#include "calculator/core/regulation_window_model.h"
#include "common/win/control_table.h"

#include <string>
#include <utility>
#include <vector>

namespace zolvan::calculator {

// The size of the window's client area in twips.
constexpr int kRegulationClientWidthTwips = 12210;
constexpr int kRegulationClientHeightTwips = 8055;

// The help topic of the window and of the menu item that opens it.
constexpr int kRegulationHelpContext = 10;

std::vector<win::ControlSpec> regulationWindowControls();

// The input boxes and the typed texts they hold, the taps' in their order.
std::vector<TypedBox> regulationInputBoxes();

// Each column, heading-less result and note with the text it shows.
std::vector<std::pair<int, std::string>> regulationWindowTexts(const RegulationView &view);

} // namespace zolvan::calculator
