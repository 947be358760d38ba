// What a core is good for: the largest welding current its section takes by
// the calculation's own suggestion, and the window's limit beside it.
#pragma once

#include "calculator/core/window_check.h"
#include "calculator/core/windings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zolvan::calculator {

// The largest whole current whose suggested section, as the calculation
// converts it (single precision), is at most `coreSection` cm²; at most the
// largest current the calculation takes, kGreatestCurrent.
std::int64_t currentBySection(double coreSection, CoreType coreType);

enum class CoreLimitBy { Section, Window };

struct CoreLimit {
    std::int64_t bySection = 0;
    std::optional<std::int64_t> byWindow; // with a window
    CoreLimitBy limitedBy = CoreLimitBy::Section;
    // The smaller of the two.
    std::int64_t current() const {
        return limitedBy == CoreLimitBy::Window ? *byWindow : bySection;
    }
};

// Nothing where the design has no windings (checkWindow gives nothing);
// `window` is the check of the same windings, if there is a window.
std::optional<CoreLimit> coreLimit(const Windings &windings,
                                   const std::optional<WindowCheck> &window);

// "Сердечник рассчитан на ток до 113 А: его ограничивает сечение", or
// without a window "Сечение сердечника рассчитано на ток до 113 А".
std::string coreLimitText(const CoreLimit &limit);

} // namespace zolvan::calculator
