// The controls of the four step windows, one table per step, as designed.
#pragma once

#include "common/win/control_table.h"
#include "installer/core/wizard_model.h"

#include <vector>

namespace zolvan::installer {

// The client area of every step window, in twips.
constexpr int kClientWidthTwips = 7755;
constexpr int kClientHeightTwips = 4980;

std::vector<win::ControlSpec> stepControls(Step step);

// The ids of a step's exit and back buttons; 0 where it has none. Each
// step's forward button does its step's own work.
struct StepButtonIds {
    int exit;
    int back;
};
StepButtonIds stepButtonIds(Step step);

} // namespace zolvan::installer
