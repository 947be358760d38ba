/*
 * Checks typed values against a figure's row and builds the Russian words of the windows' notes
 * from the row's range, unit and subject.
 */
#include "calculator/core/typed_figures.h"

#include "calculator/core/number_text.h"

#include <cmath>

namespace zolvan::calculator {

bool TypedFigure::accepts(double value) const {
    const bool fromLeast = aboveLeast ? value > least : value >= least;
    // Written as a negation so that NaN fails. An infinite greatest lets any finite value pass.
    if (!fromLeast || !(value <= greatest)) {
        return false;
    }
    // With decimals 0 only whole values pass, so 76,0 is accepted as 76.
    return decimals == kAnyDecimals || value == std::floor(value);
}

std::string TypedFigure::defaultText() const {
    return byDefault ? numberToText(*byDefault) : "";
}

std::string rangeWords(const TypedFigure &f) {
    if (!f.aboveLeast) {
        return "от " + numberToText(f.least) + " до " + numberToText(f.greatest);
    }
    std::string words = "больше " + numberToText(f.least);
    // Without a greatest, only the lower bound is said: kChokeStep gives "больше 0".
    if (f.greatest != kNoGreatest) {
        words += " и не больше " + numberToText(f.greatest);
    }
    return words;
}

std::string ruleWords(const TypedFigure &f) {
    // For a whole count the unit comes before the range: "целое число витков от 1 до 32767".
    if (f.decimals == 0) {
        return std::string("целое число ") + f.unit + " " + rangeWords(f);
    }
    std::string words = "число " + rangeWords(f);
    // An empty unit, as in kFillLimit, adds no trailing space.
    if (*f.unit != '\0') {
        words += std::string(" ") + f.unit;
    }
    return words;
}

std::string wrongWords(const TypedFigure &f) {
    return std::string(f.subject) + " — " + ruleWords(f);
}

} // namespace zolvan::calculator
