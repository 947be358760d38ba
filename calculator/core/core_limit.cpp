#include "calculator/core/core_limit.h"

#include "calculator/core/calculation.h"
#include "calculator/core/number_text.h"

#include <cstdint>

namespace zolvan::calculator {
namespace {

// The section step 7 of the calculation compares for a current: the
// suggestion's text converted to single precision.
float suggestedSection(std::int64_t current, CoreType coreType) {
    return textToSingle(suggestCoreSection(static_cast<double>(current), coreType));
}

} // namespace

std::int64_t currentBySection(double coreSection, CoreType coreType) {
    // The suggestion grows with the current: the largest that fits, by halves.
    std::int64_t fits = 0;
    std::int64_t tooBig = static_cast<std::int64_t>(kGreatestCurrent) + 1;
    while (tooBig - fits > 1) {
        const std::int64_t middle = (fits + tooBig) / 2;
        (suggestedSection(middle, coreType) <= coreSection ? fits : tooBig) = middle;
    }
    return fits;
}

std::optional<CoreLimit> coreLimit(const Windings &windings,
                                   const std::optional<WindowCheck> &window) {
    if (!copperArea(windings)) {
        return std::nullopt;
    }
    CoreLimit limit;
    limit.bySection = currentBySection(windings.coreSection, windings.coreType);
    if (window) {
        limit.byWindow = window->maximumCurrent;
        if (window->maximumCurrent < limit.bySection) {
            limit.limitedBy = CoreLimitBy::Window;
        }
    }
    return limit;
}

std::string coreLimitText(const CoreLimit &limit) {
    const std::string current = numberToText(static_cast<double>(limit.current()));
    if (!limit.byWindow) {
        // Without the window's own limit only the section's is known.
        return "Сечение сердечника рассчитано на ток до " + current + " А";
    }
    return "Сердечник рассчитан на ток до " + current + " А: его ограничивает " +
           (limit.limitedBy == CoreLimitBy::Window ? "окно" : "сечение");
}

} // namespace zolvan::calculator
