#include "calculator/core/wire_window_model.h"

#include "calculator/core/number_text.h"
#include "calculator/core/window_check.h"
#include "calculator/core/wire_choice.h"
#include "calculator/core/wire_sizes.h"

#include <cmath>

namespace zolvan::calculator {
namespace {

// What a box's text gives: nothing typed, a number in its range, or anything else.
struct Entry {
    enum class State { Good, Missing, Wrong } state = State::Missing;
    double value = 0;
};

Entry entry(const std::string &text, bool (*inRange)(double)) {
    if (text.find_first_not_of(' ') == std::string::npos) {
        return {Entry::State::Missing};
    }
    try {
        const double value = textToDouble(text);
        if (inRange(value)) {
            return {Entry::State::Good, value};
        }
    } catch (const CalcFailure &) {
        // not a number: as wrong as one out of range
    }
    return {Entry::State::Wrong};
}

// The worse of two entries: a wrong one before a missing one.
Entry::State worse(Entry::State a, Entry::State b) {
    return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}

std::string word(Entry::State state) {
    return state == Entry::State::Wrong ? kWrongWord : kMissingWord;
}

bool isWireSize(double millimetres) {
    return millimetres >= kLeastWireSize;
}

// A wire's diameter as wire is sold: 2,0, 2,12, 0,106.
std::string millimetres(double value) {
    return decimalText(value, 3, 1);
}

std::string whole(std::int64_t value) {
    return numberToText(static_cast<double>(value));
}

WindingView windingView(double section, const Entry &maxStrand, const Entry &strip) {
    WireOptions options;
    if (maxStrand.state == Entry::State::Good) {
        options.maxStrandDiameter = maxStrand.value;
    }
    if (strip.state == Entry::State::Good) {
        options.stripThickness = strip.value;
    }
    WindingView view;
    view.section = decimalText(section, 3, 0);
    const std::optional<WireChoice> wire = chooseWire(section, options);
    if (!wire) {
        view.diameter = view.standardDiameter = view.awg = view.strands = view.stripWidth = "нет";
        return view;
    }
    view.diameter = decimalText(wire->diameter, 2, 2);
    view.standardDiameter =
        wire->standardDiameter ? millimetres(*wire->standardDiameter) : "толще 5 мм";
    view.awg = wire->awg ? awgName(*wire->awg) : "толще 4/0";
    if (maxStrand.state != Entry::State::Good) {
        view.strands = word(maxStrand.state);
    } else if (wire->strands) {
        view.strands = whole(wire->strands->count) + " × " + millimetres(wire->strands->diameter);
    } else {
        view.strands = "нет";
    }
    view.stripWidth = wire->stripWidth ? millimetres(*wire->stripWidth) : word(strip.state);
    return view;
}

} // namespace

std::string windowSizeLabel(std::int16_t coreType) {
    return isToroid(coreType) ? "Внутренний диаметр (мм)" : "Ширина окна (мм)";
}

WireWindowView wireWindowView(const Windings &windings, const WireWindowInputs &inputs) {
    const Entry maxStrand = entry(inputs.maxStrand, isWireSize);
    const Entry strip = entry(inputs.stripThickness, isWireSize);
    WireWindowView view;
    view.primary = windingView(windings.primarySection(), maxStrand, strip);
    view.secondary = windingView(windings.secondarySection(), maxStrand, strip);

    const std::optional<double> copper = copperArea(windings);
    if (!copper) {
        view.copperArea = view.fill = view.minimumArea = view.maximumCurrent = "нет";
        view.verdict = "Нет обмоток для проверки: ток сварки не больше 0";
        return view;
    }
    view.copperArea = decimalText(*copper, 1, 1);

    const Entry k = entry(inputs.fillLimit, isFillLimit);
    view.minimumArea =
        k.state == Entry::State::Good ? whole(minimumWindowArea(*copper, k.value)) : word(k.state);

    const bool toroid = isToroid(windings.coreType);
    CoreWindow window;
    Entry::State windowState;
    if (toroid) {
        const Entry d = entry(inputs.windowDiameter, isWindowSize);
        windowState = d.state;
        window = ToroidWindow{d.value};
    } else {
        const Entry width = entry(inputs.windowWidth, isWindowSize);
        const Entry height = entry(inputs.windowHeight, isWindowSize);
        windowState = worse(width.state, height.state);
        window = RodWindow{width.value, height.value};
    }

    if (windowState != Entry::State::Good) {
        view.fill = word(windowState);
        view.maximumCurrent = word(worse(windowState, k.state));
        if (windowState == Entry::State::Missing) {
            view.verdict =
                toroid ? "Введите внутренний диаметр окна" : "Введите ширину и высоту окна";
        } else {
            const std::string range = " больше 0 и не больше " + whole(kGreatestWindowSize) + " мм";
            view.verdict =
                toroid ? "Диаметр окна — число" + range : "Ширина и высота окна — числа" + range;
        }
        return view;
    }
    view.fill = decimalText(*copper / windowArea(window) * 100, 1, 1);
    if (k.state != Entry::State::Good) {
        view.maximumCurrent = word(k.state);
        view.verdict = k.state == Entry::State::Missing
                           ? "Введите коэффициент заполнения"
                           : "Коэффициент заполнения — число от " + numberToText(kLeastFillLimit) +
                                 " до " + numberToText(kGreatestFillLimit);
        return view;
    }
    const WindowCheck check = *checkWindow(windings, window, k.value);
    view.maximumCurrent = whole(check.maximumCurrent);
    view.verdict = fitVerdict(check);
    return view;
}

} // namespace zolvan::calculator
