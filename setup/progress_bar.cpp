#include "setup/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zolvan::setup {

std::int16_t ProgressBar::step(const ProgressStyle &style) {
    const std::int16_t painted = progressPos_;
    // Saturates instead of wrapping: a position past the end keeps a full bar.
    const int next =
        std::min<int>(progressPos_ + style.step, std::numeric_limits<std::int16_t>::max());
    progressPos_ = static_cast<std::int16_t>(next);
    return painted;
}

float barRight(int outerWidth, std::int16_t progressPos) {
    return (static_cast<float>(outerWidth) / 100.0f) * static_cast<float>(progressPos);
}

PixelRect barRect(const ProgressBox &box, std::int16_t progressPos) {
    const int drawWidth = std::max(0, box.outerWidth - 2 * box.border);
    const int drawHeight = std::max(0, box.outerHeight - 2 * box.border);
    const float right =
        std::clamp(barRight(box.outerWidth, progressPos), 0.0f, static_cast<float>(drawWidth));
    // The full outer height, clipped, is the whole drawing height.
    return {0, 0, static_cast<int>(std::lround(right)), drawHeight};
}

} // namespace zolvan::setup
