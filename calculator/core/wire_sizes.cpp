#include "calculator/core/wire_sizes.h"

#include <cmath>
#include <numbers>

namespace zolvan::calculator {
namespace {

// IEC 60317-0-1, nominal conductor diameters of enamelled round copper wire:
// the R40 series of preferred numbers (ISO 3) from 0,100 to 5,000 mm. Thinner
// sizes are left out: no welding transformer's winding needs them.
constexpr double kMetric[] = {
    0.100, 0.106, 0.112, 0.118, 0.125, 0.132, 0.140, 0.150, 0.160, 0.170, 0.180, 0.190,
    0.200, 0.212, 0.224, 0.236, 0.250, 0.265, 0.280, 0.300, 0.315, 0.335, 0.355, 0.375,
    0.400, 0.425, 0.450, 0.475, 0.500, 0.530, 0.560, 0.600, 0.630, 0.670, 0.710, 0.750,
    0.800, 0.850, 0.900, 0.950, 1.00,  1.06,  1.12,  1.18,  1.25,  1.32,  1.40,  1.50,
    1.60,  1.70,  1.80,  1.90,  2.00,  2.12,  2.24,  2.36,  2.50,  2.65,  2.80,  3.00,
    3.15,  3.35,  3.55,  3.75,  4.00,  4.25,  4.50,  4.75,  5.00,
};

} // namespace

std::span<const double> metricWireDiameters() {
    return kMetric;
}

// ASTM B258 defines the gauges by d = 0,005 in x 92^((36 - n) / 39): 36 is
// 0,005 in and 4/0 is 0,46 in, with 38 equal steps between them.
double awgDiameter(int gauge) {
    return 0.127 * std::pow(92.0, (36.0 - gauge) / 39.0);
}

std::string awgName(int gauge) {
    return gauge > 0 ? std::to_string(gauge) : std::to_string(1 - gauge) + "/0";
}

double roundWireArea(double diameter) {
    return std::numbers::pi / 4 * diameter * diameter;
}

} // namespace zolvan::calculator
