// What the text of an input box gives the windows after the calculation:
// nothing typed, a number in its range, or anything else.
#pragma once

#include "calculator/core/typed_figures.h"

#include <string>

namespace zolvan::calculator {

struct Entry {
    enum class State { Good, Missing, Wrong } state = State::Missing;
    double value = 0;
};

// A text of spaces only is missing; one that is not a number, or a number
// `figure` does not accept, is wrong.
Entry entry(const std::string &text, const TypedFigure &figure);

// The worse of two entries: a wrong one before a missing one.
Entry::State worse(Entry::State a, Entry::State b);

// What a window's note says of a box: the figure's prompt where it is
// missing, its rule where it is wrong, nothing where it is good.
std::string entryNote(const Entry &entry, const TypedFigure &figure);

// kWrongWord or kMissingWord.
std::string word(Entry::State state);

// A number in a box that shows a result whose input is empty or wrong.
inline constexpr const char *kMissingWord = "нет данных";
inline constexpr const char *kWrongWord = "ошибка";

} // namespace zolvan::calculator
