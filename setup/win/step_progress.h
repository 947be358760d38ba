// Paints one step of the bar into its box and keeps the status control
// current while the whole run stays inside one button handler.
#pragma once

#include "setup/progress_bar.h"

#include <windows.h>

namespace zolvan::setup {

// box: a plain child window with the platform's border (WS_EX_CLIENTEDGE or
// WS_BORDER). Paints at the current position, advances it, then refreshes
// statusControl and pauses in the style's order.
void stepProgress(ProgressBar &bar, HWND box, HWND statusControl, const ProgressStyle &style);

} // namespace zolvan::setup
