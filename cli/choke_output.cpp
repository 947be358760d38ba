/*
 * Builds the same choke table as the --choke block, without the electrodes, as three free
 * functions. chokeTable chooses the range, typed or the design's own, and asks the calculator for
 * the rows; chokeText and chokeJson then render the result it returns. chokeText needs a table,
 * while chokeJson also takes the empty case and gives null.
 */
#include "cli/choke_output.h"

#include "calculator/core/primary_taps.h"
#include "cli/number_fields.h"

#include <nlohmann/json.hpp>

namespace zolvan::cli {
namespace {

using nlohmann::json;

std::string rowText(const calculator::ChokeRow &row) {
    std::string text = "  ток " + number(row.current) + " А: напряжение дуги " +
                       fixed(row.arcVoltage, calculator::kVoltagePlaces) + " В, ";
    // Both figures must be present for them to be printed; otherwise the no-arc words stand in
    // their place.
    if (row.reactance && row.inductance) {
        text += "сопротивление " + fixed(*row.reactance, calculator::kReactancePlaces) +
                " Ом, индуктивность " + fixed(*row.inductance, calculator::kInductancePlaces) +
                " мГн";
    } else {
        text += calculator::kNoArcWords;
    }
    return text + '\n';
}
} // namespace

std::optional<calculator::ChokeTable> chokeTable(const calculator::Windings &windings,
                                                 const ChokeOptions &options) {
    const std::optional<calculator::CurrentRange> range =
        options.range ? options.range : calculator::defaultChokeRange(windings);
    // A missing range gives no table without calling chokeRows.
    return range ? calculator::chokeRows(windings, *range) : std::nullopt;
}

std::string chokeText(const calculator::ChokeTable &table) {
    std::string text = "Дроссель, напряжение холостого хода U0 = " +
                       fixed(table.openCircuitVoltage, calculator::kVoltagePlaces) + " В:\n";
    for (const calculator::ChokeRow &row : table.rows) {
        text += rowText(row);
    }
    return text;
}

json chokeJson(const std::optional<calculator::ChokeTable> &table) {
    if (!table) {
        // Null rather than an empty array marks a design with no table.
        return nullptr;
    }
    json list = json::array();
    for (const calculator::ChokeRow &row : table->rows) {
        list.push_back({{"current", row.current},
                        {"arcVoltage", rounded(row.arcVoltage, calculator::kVoltagePlaces)},
                        {"reactance", rounded(row.reactance, calculator::kReactancePlaces)},
                        {"inductance", rounded(row.inductance, calculator::kInductancePlaces)}});
    }
    return list;
}

} // namespace zolvan::cli
