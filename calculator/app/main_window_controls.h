// The calculator window's controls, one row each, as designed.
#pragma once

#include "calculator/core/main_window_model.h"
#include "common/win/control_table.h"

#include <vector>

namespace zolvan::calculator {

// The size of the window's client area in twips.
constexpr int kClientWidthTwips = 7815;
constexpr int kClientHeightTwips = 3855;

std::vector<win::ControlSpec> mainWindowControls();

// The help context of a highlighted menu entry: a popup by its place in the
// menu bar, an item by its command id.
int menuHelpContext(unsigned item, bool popup);

// The box that shows an input.
int inputBoxId(InputBox box);
// The box that shows a result.
int resultBoxId(ResultField field);

} // namespace zolvan::calculator
