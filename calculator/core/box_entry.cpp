/*
 * Classifies an input box's text as missing, good or wrong against a TypedFigure, and turns that
 * state into a note or a short word for the windows.
 */
#include "calculator/core/box_entry.h"

#include "calculator/core/number_text.h"

namespace zolvan::calculator {

Entry entry(const std::string &text, const TypedFigure &figure) {
    // An empty text counts as missing too, since it has no character that is not a space.
    if (text.find_first_not_of(' ') == std::string::npos) {
        return {Entry::State::Missing};
    }
    try {
        const double value = textToDouble(text);
        if (figure.accepts(value)) {
            return {Entry::State::Good, value};
        }
    } catch (const CalcFailure &) {
        // not a number: as wrong as one out of range
    }
    return {Entry::State::Wrong};
}

Entry::State worse(Entry::State a, Entry::State b) {
    // Relies on the declared order Good, Missing, Wrong: the larger underlying value wins, so
    // Wrong beats Missing and both beat Good.
    return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}

std::string entryNote(const Entry &entry, const TypedFigure &figure) {
    switch (entry.state) {
    case Entry::State::Missing:
        return figure.prompt;
    case Entry::State::Wrong:
        return wrongWords(figure);
    case Entry::State::Good:
        break;
    }
    return {};
}

std::string word(Entry::State state) {
    return state == Entry::State::Wrong ? kWrongWord : kMissingWord;
}

} // namespace zolvan::calculator
