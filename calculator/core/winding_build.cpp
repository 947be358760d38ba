/*
 * Works out the windings and core as built, from a finished design and the core sizes the user
 * typed. buildFigures first checks each typed size against its row's range and against the
 * design's core type, throwing std::invalid_argument on a failure, and then returns nothing if the
 * design has no windings. It then sums the bare copper, finds the leg build from the window, and
 * takes the typed mean turn or estimates one from the window, size and build. From that turn it
 * works out each winding's length, resistance and loss. The steel figures, efficiency and mean
 * heat are filled in only where both the window and the size are known.
 */
#include "calculator/core/winding_build.h"

#include "calculator/core/choke.h"
#include "calculator/core/number_text.h"
#include "calculator/core/typed_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zolvan::calculator {
namespace {

constexpr double kPi = std::numbers::pi;

// Ω·mm²/m at 20 °C, and g/cm³.
constexpr double kCopperResistivity = 0.0175;
constexpr double kAluminiumResistivity = 0.028;
constexpr double kCopperDensity = 8.9;
constexpr double kAluminiumDensity = 2.7;
constexpr double kSteelDensity = 7.65;
// A winding at 75 °C: 55 K above 20 °C at 0,004 per kelvin.
constexpr double kHot = 1 + 0.004 * 55;
constexpr double kStackingFactor = 0.95;
// Volts per turn per T and cm² by 4,44·f at 50 Hz, by which a steel's loss
// is given; the calculation's constant is 4 % above it.
constexpr double kFiftyHertzConstant = 0.0222;

// Turns a failed check into std::invalid_argument carrying the given text; every range and
// core-type check below goes through it.
void require(bool ok, const char *what) {
    if (!ok) {
        throw std::invalid_argument(what);
    }
}

void checkWindow(const CoreWindow &window, CoreType coreType) {
    if (const auto *rod = std::get_if<RodWindow>(&window)) {
        require(coreType == CoreType::Rod, "a rod core's window for a toroid");
        require(kWindowSize.accepts(rod->width) && kWindowSize.accepts(rod->height),
                "window size out of range");
    } else {
        require(coreType == CoreType::Toroid, "a toroid's hole for a rod core");
        require(kWindowSize.accepts(std::get<ToroidWindow>(window).diameter),
                "window diameter out of range");
    }
}

// Runs after checkWindow, so with a toroid design any window present here is already a
// ToroidWindow, and std::get finds it.
void checkSize(const CoreSize &size, CoreType coreType, const std::optional<CoreWindow> &window) {
    if (const auto *leg = std::get_if<RodLeg>(&size)) {
        require(coreType == CoreType::Rod, "a rod core's leg for a toroid");
        require(kLegSize.accepts(leg->width) && kLegSize.accepts(leg->thickness),
                "leg size out of range");
    } else {
        const auto &outside = std::get<ToroidOutside>(size);
        require(coreType == CoreType::Toroid, "a toroid's size for a rod core");
        require(kToroidDiameter.accepts(outside.diameter) && kToroidHeight.accepts(outside.height),
                "toroid size out of range");
        // This is checked only where the hole is known, and the comparison is strict: an outer
        // diameter equal to the hole throws.
        require(!window || outside.diameter > std::get<ToroidWindow>(*window).diameter,
                "a toroid no wider than its hole");
    }
}

// mm: the section's perimeter P, and the build t.
double perimeter(const CoreSize &size, const std::optional<CoreWindow> &window) {
    if (const auto *leg = std::get_if<RodLeg>(&size)) {
        return 2 * (leg->width + leg->thickness);
    }
    const auto &outside = std::get<ToroidOutside>(size);
    // For a toroid the section has a radial depth of (D−d)/2 and a height of h. With D 220, d 120
    // and h 120 the perimeter is 100 + 240 = 340 mm.
    return (outside.diameter - std::get<ToroidWindow>(*window).diameter) + 2 * outside.height;
}

// The bare copper A over k lies on both legs of a rod core, or lines a
// toroid's hole as a ring; neither can be thicker than the window allows.
double legBuild(const CoreWindow &window, double copper, double fillLimit) {
    if (const auto *rod = std::get_if<RodWindow>(&window)) {
        // Each leg takes half of A/k spread up the window's height, capped at half the window's
        // width: a 40 mm wide window caps the build at 20 mm.
        return std::min(copper / (2 * fillLimit * rod->height), rod->width / 2);
    }
    const double d = std::get<ToroidWindow>(window).diameter;
    // A/k fills a ring lining the hole. Solving π(d²/4 − r²) = A/k gives the free radius r, and
    // the build is d/2 − r. Once A/k reaches the hole's whole area, rest is zero or less and the
    // build is the full radius, 45 mm for a 90 mm hole.
    const double rest = d * d / 4 - copper / (kPi * fillLimit);
    return rest <= 0 ? d / 2 : d / 2 - std::sqrt(rest);
}

// ℓ = P + π·t; outside a toroid the build thins to about t·d/D.
double estimatedTurn(const CoreWindow &window, const CoreSize &size, double build) {
    const double p = perimeter(size, window);
    if (std::holds_alternative<RodWindow>(window)) {
        // Example: a square leg of 92,03 mm and a build of 27,8 mm give 368,1 + 87,3 ≈ 455 mm.
        return p + kPi * build;
    }
    const double d = std::get<ToroidWindow>(window).diameter;
    const double outer = std::get<ToroidOutside>(size).diameter;
    // For D 220, d 120, h 120 and a build of 14 mm: 340 + π·14·(1 + 120/220)/2 ≈ 374 mm.
    return p + kPi * build * (1 + d / outer) / 2;
}

// Turns held as a double, the maximum current and the bare section, so that the same arithmetic
// serves both the primary and the secondary.
struct Winding {
    double turns;
    double current; // A
    double section; // mm²
    Material material;
};

// Unrounded: m, Ω hot.
struct WindingRaw {
    double length;
    double resistance;
    double resistanceHot;
    double loss;
};

WindingRaw windingRaw(const Winding &w, double turnLength) {
    // The turn is in mm, so this length is in metres. With ρ in Ω·mm²/m and the section in mm²,
    // the resistance comes out in Ω.
    const double length = w.turns * turnLength / 1000;
    const double rho = w.material == Material::Copper ? kCopperResistivity : kAluminiumResistivity;
    const double resistance = rho * length / w.section;
    // The loss is I² times the hot resistance, at the winding's maximum current.
    return {length, resistance, resistance * kHot, w.current * w.current * resistance * kHot};
}

WindingAsBuilt shown(const Winding &w, const WindingRaw &raw, double reserve) {
    const double gamma = w.material == Material::Copper ? kCopperDensity : kAluminiumDensity;
    // m · mm² is cm³; g to kg.
    const double mass = raw.length * w.section * gamma / 1000;
    // The reserve is a percentage added to both the length and the mass: 10 % gives a factor of
    // 1,1.
    const double toBuy = 1 + reserve / 100;
    return {.length = roundTo(raw.length, kMetrePlaces),
            .lengthToBuy = roundTo(raw.length * toBuy, kMetrePlaces),
            .mass = roundTo(mass, kWireMassPlaces),
            .massToBuy = roundTo(mass * toBuy, kWireMassPlaces),
            .resistance = roundTo(raw.resistance * 1000, kResistancePlaces),
            .resistanceHot = roundTo(raw.resistanceHot * 1000, kResistancePlaces),
            .loss = std::round(raw.loss)};
}

// Unrounded loss, W, beside the figures shown.
struct Steel {
    SteelFigures shown;
    double loss;
};

// Works out the gross section and the mean magnetic path from the sizes, then the mass, the
// induction and the loss. It reads the window as the same kind as the size, which the earlier
// checks have already enforced.
Steel steel(const Windings &w, const CoreWindow &window, const CoreSize &size, double steelLoss) {
    double gross; // mm²
    double path;  // mm
    if (const auto *leg = std::get_if<RodLeg>(&size)) {
        const auto &rod = std::get<RodWindow>(window);
        gross = leg->width * leg->thickness;
        // The centre line of a frame of leg width a round the window.
        path = 2 * (rod.width + rod.height) + 4 * leg->width;
    } else {
        const auto &outside = std::get<ToroidOutside>(size);
        const double d = std::get<ToroidWindow>(window).diameter;
        gross = outside.height * (outside.diameter - d) / 2;
        // The centre circle lies at the mean diameter. For 220 and 120 that is π·170 ≈ 534 mm, and
        // the gross section is 120·100/2 = 6000 mm², that is 60 cm².
        path = kPi * (outside.diameter + d) / 2;
    }
    const double grossCm2 = gross / 100;
    const double net = grossCm2 * kStackingFactor;
    // Net cm² times the path in cm gives cm³; times g/cm³ that gives grams, and the division by
    // 1000 turns them into kg.
    const double mass = net * (path / 10) * kSteelDensity / 1000;
    const double induction = calculationInduction(w.mainsVoltage / w.primaryTurns, grossCm2);
    // The induction at 50 Hz on the net section is what scales the steel's loss; the calculation's
    // induction is only shown.
    const double at50Hz =
        w.mainsVoltage / (w.primaryTurns * kFiftyHertzConstant * grossCm2 * kStackingFactor);
    // The rated W/kg at 1,5 T grows with the square of the induction and is then multiplied by the
    // steel's mass.
    const double loss = steelLoss * (at50Hz / 1.5) * (at50Hz / 1.5) * mass;
    // Exactly 5 % is within, also where the division leaves a hair over.
    const double off = grossCm2 / w.coreSection - 1;
    // With a calculated section of 40 cm², a gross of 42 cm² stays within the tolerance, while
    // 42,006 cm² is off and shows as 5 %.
    const bool isOff = std::abs(off) > kSectionTolerance + 1e-12;
    return {.shown = {.grossSection = roundTo(grossCm2, kSectionPlaces),
                      .netSection = roundTo(net, kSectionPlaces),
                      .sectionOff = isOff ? std::optional(std::round(off * 100)) : std::nullopt,
                      .path = std::round(path),
                      .mass = roundTo(mass, kSteelMassPlaces),
                      .induction = roundTo(induction, kInductionPlaces),
                      .loss = std::round(loss)},
            .loss = loss};
}

bool hasWindings(const Windings &w) {
    // These must all be above zero before the divisions by primaryTurns and coreSection; an empty
    // design fails here.
    return w.primaryTurns > 0 && w.secondaryTurns > 0 && w.primaryCurrent > 0 &&
           w.secondaryCurrent > 0 && w.mainsVoltage > 0 && w.coreSection > 0;
}

} // namespace

double squareLegSide(const Windings &windings) {
    // S is in cm², so 100·S is the area in mm² and its root is the side in mm: 84,7 cm² gives
    // about 92 mm.
    return std::sqrt(100 * windings.coreSection);
}

std::optional<BuildFigures> buildFigures(const Windings &w, const BuildInputs &in) {
    // All the checks run before the windings test, so a size out of range or of the wrong core
    // type throws even for a design with no windings. The window is checked before the size, which
    // checkSize relies on.
    if (in.window) {
        checkWindow(*in.window, w.coreType);
    }
    if (in.size) {
        checkSize(*in.size, w.coreType, in.window);
    }
    require(kFillLimit.accepts(in.fillLimit), "fill limit out of range");
    require(!in.turnLength || kTurnLength.accepts(*in.turnLength), "turn length out of range");
    require(kReserve.accepts(in.reserve), "reserve out of range");
    require(kSteelLoss.accepts(in.steelLoss), "steel loss out of range");
    if (!hasWindings(w)) {
        return std::nullopt;
    }

    const Winding primary{static_cast<double>(w.primaryTurns), w.primaryCurrent, w.primarySection(),
                          w.primaryMaterial};
    const Winding secondary{static_cast<double>(w.secondaryTurns), w.secondaryCurrent,
                            w.secondarySection(), w.secondaryMaterial};
    // The bare copper A in the window, in mm²: each winding's turns times its section.
    const double copper = primary.turns * primary.section + secondary.turns * secondary.section;

    BuildFigures f;
    std::optional<double> build;
    if (in.window) {
        build = legBuild(*in.window, copper, in.fillLimit);
        f.legBuild = roundTo(*build, kBuildPlaces);
    }
    // A toroid's outside means nothing without its hole.
    const bool steelKnown = in.window && in.size;
    // A typed turn always wins. The estimate needs both the window and the size, and build is set
    // whenever there is a window, so it holds a value here.
    std::optional<double> turn = in.turnLength;
    if (!turn && steelKnown) {
        turn = estimatedTurn(*in.window, *in.size, *build);
    }
    if (!turn) {
        return std::nullopt;
    }
    f.turnLength = std::round(*turn);

    const WindingRaw one = windingRaw(primary, *turn);
    const WindingRaw two = windingRaw(secondary, *turn);
    f.primary = shown(primary, one, in.reserve);
    f.secondary = shown(secondary, two, in.reserve);
    const double copperLoss = one.loss + two.loss;
    // Only the copper loss is scaled by the duty cycle: 25 % turns 622 W into 156 W.
    const double meanCopperLoss = copperLoss * w.rating.duty / 100;
    f.copperLoss = std::round(copperLoss);
    f.meanCopperLoss = std::round(meanCopperLoss);
    const double ratio = secondary.turns / primary.turns;
    // The primary's hot resistance is carried to the secondary side by the square of the turns
    // ratio and added to the secondary's. The sum is multiplied by the secondary current and kept
    // to one decimal place.
    f.voltageDrop =
        roundTo(secondary.current * (two.resistanceHot + one.resistanceHot * ratio * ratio), 1);

    const double arcPower = arcVoltage(secondary.current) * secondary.current;
    f.arcPower = std::round(arcPower);
    if (steelKnown) {
        const Steel s = steel(w, *in.window, *in.size, in.steelLoss);
        f.steel = s.shown;
        // Efficiency and mean heat use the unrounded losses. The steel's loss counts in full in
        // both, while mean heat takes the copper loss only at the duty cycle.
        f.efficiency =
            roundTo(arcPower / (arcPower + copperLoss + s.loss) * 100, kEfficiencyPlaces);
        f.meanHeat = std::round(meanCopperLoss + s.loss);
    }
    return f;
}

std::string sectionOffWords(double sectionOff) {
    return "на " + numberToText(std::abs(sectionOff)) + " % " +
           (sectionOff > 0 ? "больше" : "меньше") + " расчётного";
}

} // namespace zolvan::calculator
