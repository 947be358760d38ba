#include "calculator/core/regulation_window_model.h"

#include "calculator/core/box_entry.h"
#include "calculator/core/choke.h"
#include "calculator/core/number_text.h"

#include <cmath>
#include <limits>
#include <vector>

namespace zolvan::calculator {
namespace {

constexpr const char *kNoValue = "—";
constexpr const char *kLineBreak = "\r\n";

bool isTapTurns(double turns) {
    return turns >= 1 && turns <= 32767 && turns == std::floor(turns);
}

bool isStep(double amperes) {
    return amperes > 0;
}

// With all its decimals: 1,40 T.
std::string shown(double value, int places) {
    return decimalText(value, places, places);
}

// Row `row` of a column: every row has its line, also an empty one.
void addLine(std::string &column, std::size_t row, const std::string &line) {
    if (row > 0) {
        column += kLineBreak;
    }
    column += line;
}

// A row's warnings, one after another.
std::string rowWarnings(const std::vector<TapWarning> &warnings, double saturation) {
    std::string words;
    for (const TapWarning w : warnings) {
        words += (words.empty() ? "" : ", ") + warningWords(w, saturation);
    }
    return words;
}

std::string saturationNote(Entry::State state) {
    return state == Entry::State::Missing
               ? "Введите индукцию насыщения"
               : "Индукция насыщения — число от " + numberToText(kLeastSaturation) + " до " +
                     numberToText(kGreatestSaturation) + " Тл";
}

// The taps typed, in the order of their boxes; the first wrong box named.
struct TypedTaps {
    std::vector<std::int64_t> turns;
    std::string note;
};

TypedTaps typedTaps(const RegulationInputs &inputs) {
    TypedTaps typed;
    for (std::size_t i = 0; i < inputs.taps.size(); ++i) {
        const Entry tap = entry(inputs.taps[i], isTapTurns);
        if (tap.state == Entry::State::Good) {
            typed.turns.push_back(static_cast<std::int64_t>(tap.value));
        } else if (tap.state == Entry::State::Wrong && typed.note.empty()) {
            typed.note = "Отвод " + std::to_string(i + 1) + " — целое число витков больше 0";
        }
    }
    return typed;
}

TapTable tapTable(const std::vector<TapRow> &rows, double saturation) {
    TapTable table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TapRow &row = rows[i];
        addLine(table.turns, i, std::to_string(row.turns));
        addLine(table.voltage, i,
                row.openCircuitVoltage ? shown(*row.openCircuitVoltage, kVoltagePlaces) : kNoValue);
        addLine(table.induction, i,
                row.induction ? shown(*row.induction, kInductionPlaces) : kNoValue);
        addLine(table.warnings, i, rowWarnings(row.warnings, saturation));
    }
    return table;
}

std::string current(double amperes) {
    return decimalText(amperes, 1, 0);
}

// The currents of the range boxes, or what is wrong with them.
struct TypedRange {
    std::vector<double> currents;
    std::string note;
};

TypedRange typedRange(const RegulationInputs &inputs) {
    const Entry from = entry(inputs.chokeFrom, isChokeCurrent);
    const Entry to = entry(inputs.chokeTo, isChokeCurrent);
    const Entry step = entry(inputs.chokeStep, isStep);
    const Entry::State state = worse(worse(from.state, to.state), step.state);
    if (state == Entry::State::Missing) {
        return {{}, "Введите токи: от, до и шаг"};
    }
    if (state == Entry::State::Wrong) {
        return {{},
                "Токи — числа больше 0 и не больше " + numberToText(kGreatestChokeCurrent) +
                    " А, шаг — больше 0"};
    }
    const std::optional<std::vector<double>> currents =
        rangeCurrents({.from = from.value, .to = to.value, .step = step.value});
    if (!currents) {
        return {{}, "Не больше " + std::to_string(kMostChokeCurrents) + " токов: увеличьте шаг"};
    }
    std::string note;
    if (currents->size() > kChokeRows) {
        note = "Показаны первые " + std::to_string(kChokeRows) + " токов из " +
               std::to_string(currents->size()) + ": увеличьте шаг";
    }
    return {*currents, note};
}

ChokeTable chokeTable(double openCircuitVoltage, const std::vector<double> &currents) {
    ChokeTable table;
    for (std::size_t i = 0; i < currents.size() && i < kChokeRows; ++i) {
        const ChokeRow row = chokeRow(openCircuitVoltage, currents[i]);
        addLine(table.current, i, current(row.current));
        addLine(table.arcVoltage, i, shown(row.arcVoltage, kVoltagePlaces));
        addLine(table.reactance, i,
                row.reactance ? shown(*row.reactance, kReactancePlaces) : kNoValue);
        addLine(table.inductance, i,
                row.inductance ? shown(*row.inductance, kInductancePlaces) : kNoValue);
        addLine(table.warnings, i, row.reactance ? "" : kNoArcWords);
    }
    return table;
}

} // namespace

void fillChokeRange(const Windings &windings, RegulationInputs &inputs) {
    const std::optional<CurrentRange> range = defaultChokeRange(windings);
    inputs.chokeFrom = range ? current(range->from) : "";
    inputs.chokeTo = range ? current(range->to) : "";
    inputs.chokeStep = range ? current(range->step) : "";
}

RegulationView regulationView(const Windings &windings, const RegulationInputs &inputs) {
    RegulationView view;
    const Entry saturation = entry(inputs.saturation, isSaturation);
    const TypedTaps taps = typedTaps(inputs);
    // Without a limit no row is judged for saturation; the note says why.
    const double limit = saturation.state == Entry::State::Good
                             ? saturation.value
                             : std::numeric_limits<double>::infinity();
    view.taps = tapTable(tapRows(windings, taps.turns, limit), limit);
    view.tapNote =
        saturation.state == Entry::State::Good ? taps.note : saturationNote(saturation.state);

    const std::optional<double> u0 = fullWindingVoltage(windings);
    if (!u0) {
        view.openCircuitVoltage = "Напряжение холостого хода U0: нет";
        return view;
    }
    view.openCircuitVoltage = "Напряжение холостого хода U0: " + shown(*u0, kVoltagePlaces) + " В";
    const TypedRange range = typedRange(inputs);
    view.choke = chokeTable(*u0, range.currents);
    view.chokeNote = range.note;
    return view;
}

std::optional<TapProposal> proposeTaps(const Windings &windings, const RegulationInputs &inputs) {
    const Entry saturation = entry(inputs.saturation, isSaturation);
    if (saturation.state != Entry::State::Good) {
        return std::nullopt;
    }
    TapProposal proposal;
    const std::vector<std::int64_t> taps = proposedTaps(windings, saturation.value);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        proposal.taps[i] = std::to_string(taps[i]);
    }
    if (taps.empty()) {
        const std::vector<TapRow> full = tapRows(windings, {}, saturation.value);
        proposal.note = !full.empty() && !full[0].warnings.empty()
                            ? "Полная обмотка уже с предупреждением: отводов нет"
                            : "Ни одного витка нельзя снять без предупреждения";
    }
    return proposal;
}

} // namespace zolvan::calculator
