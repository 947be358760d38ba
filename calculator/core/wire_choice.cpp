#include "calculator/core/wire_choice.h"

#include "calculator/core/wire_sizes.h"

#include <cmath>
#include <numbers>

namespace zolvan::calculator {
namespace {

double toHundredths(double value) {
    return std::round(value * 100) / 100;
}

std::optional<double> standardDiameter(double section) {
    for (double d : metricWireDiameters()) {
        if (roundWireArea(d) >= section) {
            return d;
        }
    }
    return std::nullopt;
}

std::optional<int> awg(double section) {
    for (int gauge = kThinnestAwg; gauge >= kThickestAwg; --gauge) {
        if (roundWireArea(awgDiameter(gauge)) >= section) {
            return gauge;
        }
    }
    return std::nullopt;
}

// The fewest strands; of the diameters that need as few, the thinnest.
std::optional<Strands> strands(double section, double maxDiameter) {
    std::optional<Strands> best;
    for (double d : metricWireDiameters()) {
        if (d > maxDiameter) {
            break;
        }
        const double area = roundWireArea(d);
        // The quotient may round across a whole number; the product decides.
        int count = static_cast<int>(std::ceil(section / area));
        if (count * area < section) {
            ++count;
        } else if ((count - 1) * area >= section) {
            --count;
        }
        if (!best || count < best->count) {
            best = Strands{count, d, toHundredths(count * area)};
        }
    }
    return best;
}

// Typed thicknesses such as 1,2 are not exact in binary: a width of exactly
// 5 mm may come out a hair above and must not round up to 5,5.
double stripWidth(double section, double thickness) {
    const double halves = section / thickness * 2;
    return std::ceil(halves * (1 - 1e-12)) / 2;
}

} // namespace

std::optional<WireChoice> chooseWire(double section, const WireOptions &options) {
    if (!(section > 0) || !std::isfinite(section)) {
        return std::nullopt;
    }
    WireChoice choice;
    choice.diameter = toHundredths(2 * std::sqrt(section / std::numbers::pi));
    choice.standardDiameter = standardDiameter(section);
    choice.awg = awg(section);
    choice.strands = strands(section, options.maxStrandDiameter);
    if (options.stripThickness) {
        choice.stripWidth = stripWidth(section, *options.stripThickness);
    }
    return choice;
}

} // namespace zolvan::calculator
