/*
 * Builds the regulation window's text: a tap table from the typed tap boxes and saturation limit,
 * the full winding's open-circuit voltage, and a choke table over a typed current range. Each
 * column is one string with a line per row. regulationView reads the boxes through entry, passes
 * the valid numbers to tapRows and chokeRows, and writes a note and stops at the first stage that
 * cannot go on. fillChokeRange and proposeTaps produce box texts: a default current range and
 * suggested taps.
 */
#include "calculator/core/regulation_window_model.h"

#include "calculator/core/box_entry.h"
#include "calculator/core/choke.h"
#include "calculator/core/electrode.h"
#include "calculator/core/number_text.h"

#include <limits>
#include <vector>

namespace zolvan::calculator {
namespace {

constexpr const char *kNoValue = "—";
constexpr const char *kLineBreak = "\r\n";

// With all its decimals: 1,40 T.
std::string shown(double value, int places) {
    // Keeps every decimal, so an induction at 2 places shows 1,40 rather than 1,4.
    return decimalText(value, places, places);
}

// Row `row` of a column: every row has its line, also an empty one.
void addLine(std::string &column, std::size_t row, const std::string &line) {
    // Lines are joined by CRLF with no break after the last, so row i is line i even when its text
    // is empty.
    if (row > 0) {
        column += kLineBreak;
    }
    column += line;
}

// The taps typed, in the order of their boxes; the first wrong box named.
struct TypedTaps {
    std::vector<std::int64_t> turns;
    std::string note;
};

TypedTaps typedTaps(const TypedInputs &inputs) {
    TypedTaps typed;
    // Good boxes become taps in box order and missing ones are skipped; only the first wrong box,
    // counted from 1, is named, while good boxes after it are still used.
    for (std::size_t i = 0; i < inputs.taps.size(); ++i) {
        const Entry tap = entry(inputs.taps[i], kTapTurns);
        if (tap.state == Entry::State::Good) {
            typed.turns.push_back(static_cast<std::int64_t>(tap.value));
        } else if (tap.state == Entry::State::Wrong && typed.note.empty()) {
            typed.note = "Отвод " + std::to_string(i + 1) + " — " + ruleWords(kTapTurns);
        }
    }
    return typed;
}

TapColumns tapColumns(const std::vector<TapRow> &rows, double saturation) {
    TapColumns columns;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TapRow &row = rows[i];
        // All four columns get a line for every row so they stay aligned; rows outside the winding
        // show the dash for voltage and induction.
        addLine(columns.turns, i, std::to_string(row.turns));
        addLine(columns.voltage, i,
                row.openCircuitVoltage ? shown(*row.openCircuitVoltage, kVoltagePlaces) : kNoValue);
        addLine(columns.induction, i,
                row.induction ? shown(*row.induction, kInductionPlaces) : kNoValue);
        addLine(columns.warnings, i, warningWords(row.warnings, saturation));
    }
    return columns;
}

std::string current(double amperes) {
    // Up to one decimal with no forced zero: 160 prints 160, and 162,5 prints 162,5.
    return decimalText(amperes, 1, 0);
}

// The range of the boxes, or what is wrong with it.
struct TypedRange {
    std::optional<CurrentRange> range;
    std::string note;
};

TypedRange typedRange(const TypedInputs &inputs) {
    const Entry from = entry(inputs.chokeFrom, kChokeCurrent);
    const Entry to = entry(inputs.chokeTo, kChokeCurrent);
    const Entry step = entry(inputs.chokeStep, kChokeStep);
    // worse combines the three states; a Missing result asks for all three boxes, and a Wrong
    // result states both rules.
    const Entry::State state = worse(worse(from.state, to.state), step.state);
    if (state == Entry::State::Missing) {
        return {std::nullopt, "Введите токи: от, до и шаг"};
    }
    if (state == Entry::State::Wrong) {
        return {std::nullopt, "Токи — числа " + rangeWords(kChokeCurrent) + " " +
                                  kChokeCurrent.unit + ", шаг — " + rangeWords(kChokeStep)};
    }
    return {CurrentRange{.from = from.value, .to = to.value, .step = step.value}, ""};
}

ChokeColumns chokeColumns(const ChokeTable &table) {
    ChokeColumns columns;
    // No more than kChokeRows lines are written even when the table has more; regulationView notes
    // the cut.
    for (std::size_t i = 0; i < table.rows.size() && i < kChokeRows; ++i) {
        const ChokeRow &row = table.rows[i];
        addLine(columns.current, i, current(row.current));
        addLine(columns.electrode, i, electrodeWords(electrodeFor(row.current)));
        addLine(columns.arcVoltage, i, shown(row.arcVoltage, kVoltagePlaces));
        addLine(columns.reactance, i,
                row.reactance ? shown(*row.reactance, kReactancePlaces) : kNoValue);
        addLine(columns.inductance, i,
                row.inductance ? shown(*row.inductance, kInductancePlaces) : kNoValue);
        // A row without reactance shows dashes and the no-arc words.
        addLine(columns.warnings, i, row.reactance ? "" : kNoArcWords);
    }
    return columns;
}

} // namespace

void fillChokeRange(const Windings &windings, TypedInputs &inputs) {
    const std::optional<CurrentRange> range = defaultChokeRange(windings);
    // Without a default range all three boxes are cleared.
    inputs.chokeFrom = range ? current(range->from) : "";
    inputs.chokeTo = range ? current(range->to) : "";
    inputs.chokeStep = range ? current(range->step) : "";
}

RegulationView regulationView(const Windings &windings, const TypedInputs &inputs) {
    RegulationView view;
    const Entry saturation = entry(inputs.saturation, kSaturation);
    const TypedTaps taps = typedTaps(inputs);
    // Without a limit no row is judged for saturation; the note says why.
    const double limit = saturation.state == Entry::State::Good
                             ? saturation.value
                             : std::numeric_limits<double>::infinity();
    // An infinite limit makes every strict induction comparison false, so without a valid
    // saturation the rows carry only voltage and out-of-range warnings.
    view.taps = tapColumns(tapRows(windings, taps.turns, limit), limit);
    // The wrong-tap note appears only with a valid saturation; otherwise the saturation prompt or
    // its rule replaces it.
    if (saturation.state == Entry::State::Good) {
        view.tapNote = taps.note;
    } else {
        view.tapNote = saturation.state == Entry::State::Missing ? kSaturation.prompt
                                                                 : wrongWords(kSaturation);
    }

    const std::optional<double> u0 = fullWindingVoltage(windings);
    // Returns before the current boxes are read, so a view for windings without taps has no choke
    // columns and no choke note.
    if (!u0) {
        view.openCircuitVoltage = "Напряжение холостого хода U0: нет";
        return view;
    }
    view.openCircuitVoltage = "Напряжение холостого хода U0: " + shown(*u0, kVoltagePlaces) + " В";
    const TypedRange typed = typedRange(inputs);
    if (!typed.range) {
        view.chokeNote = typed.note;
        return view;
    }
    const std::optional<ChokeTable> table = chokeRows(windings, *typed.range);
    // chokeRows yields nothing when the range holds too many currents; the note asks for a larger
    // step.
    if (!table) {
        view.chokeNote =
            "Не больше " + std::to_string(kMostChokeCurrents) + " токов: увеличьте шаг";
        return view;
    }
    view.choke = chokeColumns(*table);
    // More rows than fit: the first kChokeRows are shown and the note gives the total.
    if (table->rows.size() > kChokeRows) {
        view.chokeNote = "Показаны первые " + std::to_string(kChokeRows) + " токов из " +
                         std::to_string(table->rows.size()) + ": увеличьте шаг";
    }
    return view;
}

std::optional<TapProposal> proposeTaps(const Windings &windings, const TypedInputs &inputs) {
    const Entry saturation = entry(inputs.saturation, kSaturation);
    // Without a valid limit there is no proposal, not even an empty one.
    if (saturation.state != Entry::State::Good) {
        return std::nullopt;
    }
    TapProposal proposal;
    const TapSet taps = proposedTaps(windings, saturation.value);
    for (std::size_t i = 0; i < taps.count; ++i) {
        // Each proposed turn count goes into the box of the same index as a plain integer.
        proposal.taps[i] = std::to_string(taps.turns[i]);
    }
    // With no taps the note tells whether the full winding is already warned; every other reason,
    // windings without rows included, gets the second note.
    if (taps.count == 0) {
        const std::vector<TapRow> full = tapRows(windings, {}, saturation.value);
        proposal.note = !full.empty() && !full[0].warnings.empty()
                            ? "Полная обмотка уже с предупреждением: отводов нет"
                            : "Ни одного витка нельзя снять без предупреждения";
    }
    return proposal;
}

} // namespace zolvan::calculator
