// The About box's controls, one row each, as designed.
#pragma once

#include "common/win/control_table.h"

#include <vector>

namespace zolvan::calculator {

// The size of the box's client area in twips.
constexpr int kAboutClientWidthTwips = 4950;
constexpr int kAboutClientHeightTwips = 2625;

// The bitmap resource shown in Image2.
constexpr int kAboutPictureId = 2;

// Label1 carries the description assembled now, as each opening of the box does.
std::vector<win::ControlSpec> aboutBoxControls();

} // namespace zolvan::calculator
