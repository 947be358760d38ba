/*
 * Turns a test winding's measured volts into the figures its core gives. Ranges are checked first,
 * and a bad test throws even for windings with no design. Windings without a completed design give
 * nothing. turnsWord chooses the Russian word form for moreTurnsWords.
 */
#include "calculator/core/test_winding.h"

#include "calculator/core/number_text.h"
#include "calculator/core/primary_taps.h"
#include "calculator/core/typed_figures.h"

#include <cmath>
#include <stdexcept>

namespace zolvan::calculator {
namespace {

// A default Windings has all five at zero, which the tests use to get no figures.
bool hasDesign(const Windings &w) {
    return w.primaryTurns > 0 && w.secondaryTurns > 0 && w.mainsVoltage > 0 &&
           w.outputVoltage > 0 && w.coreSection > 0;
}

// llround rounds halves away from zero, so 75,5 turns becomes 76.
std::int64_t nearestTurns(double turns) {
    return static_cast<std::int64_t>(std::llround(turns));
}

// "виток", "витка", "витков" after a count.
const char *turnsWord(std::int64_t count) {
    // For example, 112 gives 12 and "витков", 21 gives 1 and "виток", and 4 gives "витка". Counts
    // must not be negative, so the caller passes the absolute value.
    const std::int64_t lastTwo = count % 100;
    const std::int64_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) {
        return "витков";
    }
    if (last == 1) {
        return "виток";
    }
    return last >= 2 && last <= 4 ? "витка" : "витков";
}

} // namespace

std::optional<TestWindingFigures> testWindingFigures(const Windings &w, const TestWinding &test,
                                                     double saturation) {
    // The turns are checked as a double, so kTestTurns' whole-number rule applies through accepts.
    if (!kTestTurns.accepts(static_cast<double>(test.turns)) ||
        !kTestVoltage.accepts(test.voltage) || !kMeasuredMains.accepts(test.mainsVoltage)) {
        throw std::invalid_argument("test winding out of range");
    }
    if (!hasDesign(w)) {
        return std::nullopt;
    }
    // The measured volts per turn, scaled to the nominal mains: the core's
    // flux follows the primary's voltage.
    const double e =
        test.voltage / static_cast<double>(test.turns) * (w.mainsVoltage / test.mainsVoltage);
    const double induction = calculationInduction(e, w.coreSection);
    // The secondary's turns are rounded first, and U0 is those whole turns times the unrounded e.
    // At e = 0,66, 76 turns give 50,16, shown as 50,2.
    const std::int64_t secondaryTurns = nearestTurns(w.outputVoltage / e);
    return TestWindingFigures{
        .voltsPerTurn = roundTo(e, kVoltsPerTurnPlaces),
        .primaryTurns = nearestTurns(w.mainsVoltage / e),
        .induction = roundTo(induction, kInductionPlaces),
        .saturated = induction > saturation,
        .secondaryTurns = secondaryTurns,
        .openCircuitVoltage = roundTo(static_cast<double>(secondaryTurns) * e, 1),
        .moreTurns = secondaryTurns - w.secondaryTurns,
    };
}

std::string moreTurnsWords(std::int64_t moreTurns) {
    if (moreTurns == 0) {
        return "столько же, сколько в расчёте";
    }
    // The sign is dropped for the count and kept only in the word "больше" or "меньше".
    const std::int64_t count = moreTurns > 0 ? moreTurns : -moreTurns;
    return "на " + std::to_string(count) + " " + turnsWord(count) + " " +
           (moreTurns > 0 ? "больше" : "меньше") + ", чем в расчёте";
}

} // namespace zolvan::calculator
