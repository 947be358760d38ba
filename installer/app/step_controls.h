// The controls of the four step windows, one table per step, as designed.
#pragma once

#include "common/win/control_table.h"
#include "installer/core/wizard_model.h"

#include <vector>

namespace zolvan::installer {

// The client area of every step window, in twips.
constexpr int kClientWidthTwips = 7755;
constexpr int kClientHeightTwips = 4980;

// A step's table; each row's id names its control's role (step_ids.h).
std::vector<win::ControlSpec> stepControls(Step step);

} // namespace zolvan::installer
