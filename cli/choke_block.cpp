/*
 * Turns the --choke option into a block that, for each current of a range, gives the arc voltage,
 * the reactance and inductance a choke needs and the electrode for that current. read runs when
 * the options are parsed: it returns no block without --choke, a block with no range for auto, and
 * otherwise a block with a checked FROM:TO:STEP range. write runs per completed design: an auto
 * range is worked out from the windings only then, and the rows become Russian text lines and a
 * JSON array. kind() registers the option with no sweep columns, so a sweep row gets nothing from
 * this block.
 */
#include "cli/choke_block.h"

#include "calculator/core/electrode.h"
#include "cli/number_fields.h"

#include <memory>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// The electrode is chosen from the current alone, so it can be named beside the current before the
// choke figures.
std::string rowText(const calculator::ChokeRow &row) {
    std::string text = "  ток " + number(row.current) + " А (электрод " +
                       calculator::electrodeWords(calculator::electrodeFor(row.current)) +
                       " мм): напряжение дуги " +
                       fixed(row.arcVoltage, calculator::kVoltagePlaces) + " В, ";
    // Reactance and inductance are printed only when both are present; otherwise the line ends
    // with the no-arc words.
    if (row.reactance && row.inductance) {
        text += "сопротивление " + fixed(*row.reactance, calculator::kReactancePlaces) +
                " Ом, индуктивность " + fixed(*row.inductance, calculator::kInductancePlaces) +
                " мГн";
    } else {
        text += calculator::kNoArcWords;
    }
    return text + '\n';
}

// The table's diameters, or where it has none the rule's to 0,1 mm.
json electrodeJson(double current) {
    // The table part is passed through as it stands, while the rule is present only in some
    // choices and then becomes a two-number array of thinnest and thickest.
    const calculator::ElectrodeChoice choice = calculator::electrodeFor(current);
    json rule = nullptr;
    if (choice.rule) {
        rule = {rounded(choice.rule->thinnest, calculator::kElectrodePlaces),
                rounded(choice.rule->thickest, calculator::kElectrodePlaces)};
    }
    return {{"table", choice.table}, {"rule", rule}};
}

// The design input is not used; everything comes from the option's text.
std::unique_ptr<Block> read(const Given &given, const calculator::DesignInput &) {
    const std::optional<std::string> choke = given.value("--choke");
    if (!choke) {
        return nullptr;
    }
    // Auto leaves the range empty, so write falls back to the design's own range.
    if (*choke == "auto") {
        return std::make_unique<ChokeBlock>(ChokeOptions{});
    }
    // The range must have exactly three parts: "160:60:20" gives from 160, to 60 and step 20, and
    // each part may use a decimal comma, as "62,5".
    const std::vector<std::string> parts = split(*choke, ':');
    const std::string expected = "FROM:TO:STEP in amperes (160:60:20, decimal comma: 62,5) or auto";
    if (parts.size() != 3) {
        throw UsageError("--choke: \"" + *choke + "\" is not " + expected);
    }
    const calculator::CurrentRange range{.from = number("--choke", parts[0], *choke, expected),
                                         .to = number("--choke", parts[1], *choke, expected),
                                         .step = number("--choke", parts[2], *choke, expected)};
    // rangeCurrents checks the whole range before any design runs, so a bad range stops with a
    // usage error rather than an empty table.
    if (!calculator::rangeCurrents(range)) {
        throw UsageError("--choke: " + *choke + " is out of range (currents above 0 and at most " +
                         calculator::numberToText(calculator::kChokeCurrent.greatest) +
                         " A, a step above 0, at most " +
                         std::to_string(calculator::kMostChokeCurrents) + " currents)");
    }
    return std::make_unique<ChokeBlock>(ChokeOptions{.range = range});
}

} // namespace

BlockKind ChokeBlock::kind() {
    return {
        .member = "choke",
        .options = {{.names = {"--choke"},
                     .value = "A:B:S",
                     .help = {"also the choke for each current from A to B by S",
                              "amperes (up or down, at most 100 currents): the arc",
                              "voltage, and the reactance and inductance that give",
                              "the current from the full winding; auto: the",
                              "welding current and every 20 A below it down to 40 %",
                              "of it. A sweep needs --json"}}},
        .columns = {},
        .read = read,
    };
}

// U0 above the currents; the voltage to 0,1 V, the reactance to 0,001 Ω and
// the inductance to 0,01 mH, both null where no choke gives the current;
// each current's electrode.
Written ChokeBlock::write(const calculator::Windings &windings) const {
    // A typed range wins; for auto, defaultChokeRange may give nothing, and then there is no
    // table.
    const std::optional<calculator::CurrentRange> range =
        options.range ? options.range : calculator::defaultChokeRange(windings);
    const std::optional<calculator::ChokeTable> table =
        range ? calculator::chokeRows(windings, *range) : std::nullopt;
    if (!table) {
        // Without a table the block returns an empty Written and adds no text.
        return {};
    }
    // The fields stay empty to match the block's empty columns.
    Written written{.text = "Дроссель, напряжение холостого хода U0 = " +
                            fixed(table->openCircuitVoltage, calculator::kVoltagePlaces) + " В:\n",
                    .json = json::array(),
                    .fields = {}};
    for (const calculator::ChokeRow &row : table->rows) {
        written.text += rowText(row);
        written.json.push_back(
            {{"current", row.current},
             {"arcVoltage", rounded(row.arcVoltage, calculator::kVoltagePlaces)},
             {"reactance", rounded(row.reactance, calculator::kReactancePlaces)},
             {"inductance", rounded(row.inductance, calculator::kInductancePlaces)},
             {"electrode", electrodeJson(row.current)}});
    }
    return written;
}

} // namespace zolvan::cli
