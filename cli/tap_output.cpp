#include "cli/tap_output.h"

#include "cli/number_fields.h"

#include <nlohmann/json.hpp>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// Each warning's JSON name; the trailing empty string is reached only by a value outside the three
// listed enumerators.
const char *warningName(calculator::TapWarning warning) {
    switch (warning) {
    case calculator::TapWarning::Voltage:
        return "voltage";
    case calculator::TapWarning::Saturation:
        return "saturation";
    case calculator::TapWarning::OutOfRange:
        return "outOfRange";
    }
    return "";
}

std::string rowText(const calculator::TapRow &row, bool fullWinding, double saturation) {
    std::string text = "  витков " + whole(row.turns) + (fullWinding ? ", вся обмотка" : "") + ": ";
    // Figures are printed only when both exist; a row outside the winding shows just its turns and
    // warning words.
    if (row.openCircuitVoltage && row.induction) {
        text += "напряжение холостого хода " +
                fixed(*row.openCircuitVoltage, calculator::kVoltagePlaces) + " В, индукция " +
                fixed(*row.induction, calculator::kInductionPlaces) + " Тл";
        if (!row.warnings.empty()) {
            text += "; ";
        }
    }
    return text + calculator::warningWords(row.warnings, saturation) + '\n';
}
} // namespace

std::optional<std::vector<calculator::TapRow>> tapTable(const calculator::Windings &windings,
                                                        const TapOptions &options) {
    // Proposals are computed only in auto mode; with explicit turns an empty TapSet is built but
    // unused.
    const calculator::TapSet proposed =
        options.turns ? calculator::TapSet{}
                      : calculator::proposedTaps(windings, options.saturation);
    std::vector<calculator::TapRow> rows = calculator::tapRows(
        windings, options.turns ? std::span(*options.turns) : proposed.list(), options.saturation);
    // Empty rows become nullopt, so tapJson writes null instead of an empty array.
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows;
}

std::string tapText(const std::vector<calculator::TapRow> &rows, const TapOptions &options) {
    std::string text = "Отводы I обмотки, насыщение выше " + number(options.saturation) + " Тл:\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only index 0, the full winding, gets the full-winding mark.
        text += rowText(rows[i], i == 0, options.saturation);
    }
    return text;
}

json tapJson(const std::optional<std::vector<calculator::TapRow>> &rows) {
    // Absent rows serialize as JSON null, which is distinct from an empty list.
    if (!rows) {
        return nullptr;
    }
    json list = json::array();
    for (const calculator::TapRow &row : *rows) {
        json warnings = json::array();
        for (const calculator::TapWarning warning : row.warnings) {
            warnings.push_back(warningName(warning));
        }
        list.push_back(
            {{"turns", row.turns},
             {"openCircuitVoltage", rounded(row.openCircuitVoltage, calculator::kVoltagePlaces)},
             {"induction", rounded(row.induction, calculator::kInductionPlaces)},
             {"warnings", warnings}});
    }
    return list;
}

} // namespace zolvan::cli
