// The step bar of the two setup programs: a blue rectangle painted into a
// bordered box, growing from the left by a fixed amount per step, whatever
// the step did.
#pragma once

#include "common/twips.h"

#include <cstdint>

namespace zolvan::setup {

struct ProgressStyle {
    int step; // added to the position after each paint
    enum class Order { RefreshThenPause, PauseThenRefresh } order;
    int pauseMs; // makes each step visible; the run never returns to the message loop
};

inline constexpr ProgressStyle kInstallerProgress{25, ProgressStyle::Order::RefreshThenPause, 100};
inline constexpr ProgressStyle kUninstallerProgress{15, ProgressStyle::Order::PauseThenRefresh, 50};

class ProgressBar {
public:
    static constexpr std::int16_t kRunStart = 20;

    // Every run starts at 20 without clearing what the box shows.
    void startRun() { progressPos_ = kRunStart; }

    // The position to paint now; the position then advances by the style's step.
    std::int16_t step(const ProgressStyle &style);

    std::int16_t progressPos() const { return progressPos_; }

private:
    std::int16_t progressPos_ = 0;
};

// The bar's right edge: a fraction of the box's OUTER width (border included),
// in the unit of the width, single precision, unbounded above.
float barRight(int outerWidth, std::int16_t progressPos);

// A box measured in pixels: outer size from the window rectangle, and the
// border's thickness on each side.
struct ProgressBox {
    int outerWidth = 0;
    int outerHeight = 0;
    int border = 0;
};

// The rectangle to fill, in the drawing area's coordinates: from the left
// edge to barRight, the full outer height, clipped to the drawing area. So the
// bar at 95 stops short of the right edge and is full from 100 on.
PixelRect barRect(const ProgressBox &box, std::int16_t progressPos);

} // namespace zolvan::setup
