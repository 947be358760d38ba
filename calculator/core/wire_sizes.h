// The sizes round winding wire is sold in: metric nominal diameters and AWG.
#pragma once

#include <span>
#include <string>

namespace zolvan::calculator {

// Metric nominal conductor diameters in mm, ascending, from 0,1 to 5 mm.
std::span<const double> metricWireDiameters();

// AWG from 4/0 (gauge -3) to 40; 1/0, 2/0, 3/0, 4/0 are the gauges 0, -1, -2, -3.
inline constexpr int kThickestAwg = -3;
inline constexpr int kThinnestAwg = 40;
double awgDiameter(int gauge);  // mm
std::string awgName(int gauge); // "9", "2/0"

// The area of a round conductor, mm2, from its diameter in mm.
double roundWireArea(double diameter);

} // namespace zolvan::calculator
