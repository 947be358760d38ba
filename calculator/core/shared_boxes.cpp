/*
 * Turns the boxes that several windows share into figures and notes. Each box goes through
 * entry(), which gives a value and a state. worse() joins states, so a winding or window is only
 * as good as its worst box.
 */
#include "calculator/core/shared_boxes.h"

#include <utility>

namespace zolvan::calculator {

// A winding depends on ПВ and the density of its own material only. A wrong aluminium density
// leaves a copper winding unaffected.
Entry::State TypedRating::winding(Material material) const {
    return worse(duty.state, (material == Material::Copper ? copper : aluminium).state);
}

DutyRating TypedRating::rating() const {
    // The defaults come from a default-constructed DutyRating, not from the TypedFigure rows.
    const DutyRating byDefault;
    const auto typed = [](const Entry &e, double otherwise) {
        return e.state == Entry::State::Good ? e.value : otherwise;
    };
    return {typed(duty, byDefault.duty), typed(copper, byDefault.copperDensity),
            typed(aluminium, byDefault.aluminiumDensity)};
}

std::string TypedRating::message() const {
    // The order here decides which note wins when several boxes are wrong. Duty comes first, then
    // copper, then aluminium.
    const std::pair<const Entry &, const TypedFigure &> checks[] = {
        {duty, kDuty}, {copper, kCopperDensity}, {aluminium, kAluminiumDensity}};
    for (const auto &[entry, figure] : checks) {
        if (entry.state != Entry::State::Good) {
            return entryNote(entry, figure);
        }
    }
    return {};
}

TypedRating typedRating(const TypedInputs &inputs) {
    return {entry(inputs.duty, kDuty), entry(inputs.copperDensity, kCopperDensity),
            entry(inputs.aluminiumDensity, kAluminiumDensity)};
}

TypedWindow typedWindow(CoreType coreType, const TypedInputs &inputs) {
    const bool toroid = coreType == CoreType::Toroid;
    TypedWindow typed;
    if (toroid) {
        const Entry d = entry(inputs.windowDiameter, kWindowSize);
        typed.state = d.state;
        typed.window = ToroidWindow{d.value};
    } else {
        const Entry width = entry(inputs.windowWidth, kWindowSize);
        const Entry height = entry(inputs.windowHeight, kWindowSize);
        typed.state = worse(width.state, height.state);
        // The value is stored even when the state is not good. Callers must check the state before
        // trusting it.
        typed.window = RodWindow{width.value, height.value};
    }
    if (typed.state == Entry::State::Missing) {
        typed.note = toroid ? "Введите внутренний диаметр окна" : "Введите ширину и высоту окна";
    } else if (typed.state == Entry::State::Wrong) {
        // For kWindowSize this gives "больше 0 и не больше 1000 мм".
        const std::string range = rangeWords(kWindowSize) + " " + kWindowSize.unit;
        typed.note =
            toroid ? "Диаметр окна — число " + range : "Ширина и высота окна — числа " + range;
    }
    return typed;
}

} // namespace zolvan::calculator
