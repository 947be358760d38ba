/*
 * Checks whether a design's bare copper fits a core's window under a fill limit. windowArea and
 * copperArea give the two areas in mm². checkWindow first checks the window's sizes and the limit,
 * then works out the fill, the verdict, the smallest window that would do (through
 * minimumWindowArea) and the largest welding current for the same turns. fitVerdict turns a
 * finished check into the sentence that is shown. Copper is rounded to tenths before any figure is
 * derived from it, so every figure agrees with the copper that is shown.
 */
#include "calculator/core/window_check.h"

#include "calculator/core/number_text.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <type_traits>

namespace zolvan::calculator {
namespace {

// A quotient that is a whole number on paper may come out a hair beside it
// in binary; it must not round to the next one.
constexpr double kSlack = 1e-12;

} // namespace

double windowArea(const CoreWindow &window) {
    if (const auto *rod = std::get_if<RodWindow>(&window)) {
        return rod->width * rod->height;
    }
    const double d = std::get<ToroidWindow>(window).diameter;
    // A toroid's hole is a full circle: d = 80 gives 5026,5 mm².
    return std::numbers::pi / 4 * d * d;
}

std::optional<double> copperArea(const Windings &w) {
    const double q1 = w.primarySection();
    const double q2 = w.secondarySection();
    // Written as !(q > 0) so that NaN is refused too; a negative current gives a negative section.
    if (!(q1 > 0) || !(q2 > 0) || !std::isfinite(q1) || !std::isfinite(q2) || w.primaryTurns <= 0 ||
        w.secondaryTurns <= 0) {
        return std::nullopt;
    }
    // Rounding happens before anything else uses the result: 83 x 6,0241 + 25 x 20 comes out
    // 1000,0.
    return toTenths(w.primaryTurns * q1 + w.secondaryTurns * q2);
}

std::int64_t minimumWindowArea(double copper, double fillLimit) {
    if (!kFillLimit.accepts(fillLimit)) {
        throw std::invalid_argument("fill limit out of range");
    }
    // Shrinking the quotient slightly before ceil keeps 1560 / 0,3, which comes out a hair above
    // 5200, at 5200, while 3333,3 still goes up to 3334.
    return static_cast<std::int64_t>(std::ceil(copper / fillLimit * (1 - kSlack)));
}

std::optional<WindowCheck> checkWindow(const Windings &w, const CoreWindow &window,
                                       double fillLimit) {
    // Sizes are checked for each shape, so bad input throws even for windings that would give
    // nothing.
    const bool sizesInRange = std::visit(
        [](const auto &shape) {
            if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, RodWindow>) {
                return kWindowSize.accepts(shape.width) && kWindowSize.accepts(shape.height);
            } else {
                return kWindowSize.accepts(shape.diameter);
            }
        },
        window);
    if (!sizesInRange || !kFillLimit.accepts(fillLimit)) {
        throw std::invalid_argument("window size or fill limit out of range");
    }
    const std::optional<double> copper = copperArea(w);
    if (!copper) {
        return std::nullopt;
    }
    const double area = windowArea(window);
    WindowCheck check;
    check.area = toTenths(area);
    check.copperArea = *copper;
    check.fill = toTenths(*copper / area * 100);
    check.fillLimit = fillLimit;
    // The slack lets copper exactly at the limit fit: 0,25 x 4000 = 1000.
    check.fits = *copper <= fillLimit * area * (1 + kSlack);
    check.minimumArea = minimumWindowArea(*copper, fillLimit);
    // The copper grows with the welding current I as I N2 √D (1/j1 + 1/j2):
    // the primary's current is I N2 / N1.
    const double perAmpere =
        w.secondaryTurns * w.dutyFactor() * (1 / w.primaryDensity() + 1 / w.secondaryDensity());
    // Rounded down with slack the other way: 1080 / 6,25 = 172,8 gives 172.
    check.maximumCurrent =
        static_cast<std::int64_t>(std::floor(fillLimit * area / perAmpere * (1 + kSlack)));
    return check;
}

std::string fitVerdict(const WindowCheck &check) {
    if (check.fits) {
        return "Обмотки помещаются в окно";
    }
    return "Обмотки не помещаются: нужно окно не меньше " +
           numberToText(static_cast<double>(check.minimumArea)) + " мм²";
}

} // namespace zolvan::calculator
