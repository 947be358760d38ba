#include "cli/tap_block.h"

#include "cli/number_fields.h"

#include <charconv>
#include <memory>
#include <span>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// Maps each warning to its JSON name; the empty string after the switch is reached only by a value
// outside the three listed enumerators.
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

// fullWinding is true only for the first row, which write passes as i == 0.
std::string rowText(const calculator::TapRow &row, bool fullWinding, double saturation) {
    std::string text = "  витков " + whole(row.turns) + (fullWinding ? ", вся обмотка" : "") + ": ";
    // Both figures must be present to be printed; otherwise the line holds just the turns and the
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

// Digits only; a number too long for 64 bits is as far above the range as
// any other above it.
std::int64_t tapTurns(const std::string &text) {
    std::int64_t turns = 0;
    // from_chars accepts no leading '+' or spaces, so "+5" or " 5" stops short of the end and
    // fails the digits test, as does "12a" or an empty part.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), turns);
    const bool digits = !text.empty() && ptr == text.data() + text.size() &&
                        (ec == std::errc{} || ec == std::errc::result_out_of_range);
    // On overflow turns holds no usable value, so the sign decides: "99999999999999999999" counts
    // as above 0 and goes on to the range error, while "-99999999999999999999" is rejected here
    // with "-5" and "0".
    const bool above = digits && (ec == std::errc{} ? turns > 0 : text[0] != '-');
    if (!above) {
        throw UsageError("--taps: \"" + text + "\" is not a whole number of turns above 0");
    }
    const calculator::TypedFigure &rule = calculator::kTapTurns;
    // An overflowed parse is reported as out of range rather than as not a number; otherwise the
    // value is checked against kTapTurns as a double.
    if (ec != std::errc{} || !rule.accepts(static_cast<double>(turns))) {
        throw UsageError("--taps: " + text + " is out of range (" +
                         calculator::numberToText(rule.least) + " to " +
                         calculator::numberToText(rule.greatest) + " turns)");
    }
    return turns;
}

// --saturation only with what it limits: the taps or the test winding.
std::unique_ptr<Block> read(const Given &given, const calculator::DesignInput &) {
    // Without --taps no block is made, and --saturation alone is a usage error unless
    // --test-winding is there to use it.
    const std::optional<std::string> taps = given.value("--taps");
    if (!taps) {
        if (given.has("--saturation") && !given.has("--test-winding")) {
            throw UsageError("--saturation needs --taps or --test-winding");
        }
        return nullptr;
    }
    TapOptions options;
    // Read before the auto branch so that proposed taps are also judged against the given limit.
    options.saturation = saturationLimit(given);
    if (*taps == "auto") {
        return std::make_unique<TapBlock>(options);
    }
    // Checked before splitting so that an empty value gets its own message.
    if (taps->empty()) {
        throw UsageError("--taps: the list is empty (expected turns N,N,... or auto)");
    }
    const std::vector<std::string> parts = split(*taps, ',');
    // The count is checked before any part is parsed, so six taps fail on the count even if some
    // of them are also malformed.
    if (parts.size() > calculator::kMostTaps) {
        throw UsageError("--taps: " + std::to_string(parts.size()) + " taps given, at most " +
                         std::to_string(calculator::kMostTaps));
    }
    // An engaged but filling optional is what separates an explicit list from auto, where turns
    // stays empty.
    options.turns.emplace();
    for (const std::string &part : parts) {
        options.turns->push_back(tapTurns(part));
    }
    return std::make_unique<TapBlock>(options);
}

} // namespace

// Built once as a function-local static and returned by reference; kind lists it and
// saturationLimit parses with its NumberRule.
const OptionSpec &saturationOption() {
    static const OptionSpec option{.names = {"--saturation"},
                                   .value = "T",
                                   .help = {"with --taps or --test-winding: the saturation limit,",
                                            "tesla, 1 to 2 (default 1,7)"},
                                   .number = NumberRule{&calculator::kSaturation, " T", "1,7"}};
    return option;
}

double saturationLimit(const Given &given) {
    // Falls back to the calculator's default limit when --saturation is not given.
    return given.number(saturationOption()).value_or(*calculator::kSaturation.byDefault);
}

// columns is empty, so this block adds no flat fields; its output is the text and the JSON array
// only.
BlockKind TapBlock::kind() {
    return {
        .member = "taps",
        .options =
            {
                {.names = {"--taps"},
                 .value = "N,N,...",
                 .help = {"also, for each tap of winding I at N turns (at most",
                          "5) and the full winding, the open-circuit voltage",
                          "and the induction at the nominal mains, warned",
                          "above 80 V or the saturation limit; auto: the taps",
                          "the calculator proposes. A sweep needs --json"}},
                saturationOption(),
            },
        .columns = {},
        .read = read,
    };
}

// The full winding's row first; the voltage to 0,1 V and the induction to
// 0,01 T, null outside the winding.
Written TapBlock::write(const calculator::Windings &windings) const {
    // Taps are proposed only in auto mode; with an explicit list an empty TapSet stands in and is
    // never read.
    const calculator::TapSet proposed =
        options.turns ? calculator::TapSet{}
                      : calculator::proposedTaps(windings, options.saturation);
    const std::vector<calculator::TapRow> rows = calculator::tapRows(
        windings, options.turns ? std::span(*options.turns) : proposed.list(), options.saturation);
    // No rows means an empty Written, so the block prints nothing at all.
    if (rows.empty()) {
        return {};
    }
    Written written{.text =
                        "Отводы I обмотки, насыщение выше " + number(options.saturation) + " Тл:\n",
                    .json = json::array(),
                    .fields = {}};
    // Text and JSON are built in the same pass, so JSON element i describes the same row as text
    // line i.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const calculator::TapRow &row = rows[i];
        written.text += rowText(row, i == 0, options.saturation);
        json warnings = json::array();
        for (const calculator::TapWarning warning : row.warnings) {
            warnings.push_back(warningName(warning));
        }
        written.json.push_back(
            {{"turns", row.turns},
             {"openCircuitVoltage", rounded(row.openCircuitVoltage, calculator::kVoltagePlaces)},
             {"induction", rounded(row.induction, calculator::kInductionPlaces)},
             {"warnings", warnings}});
    }
    return written;
}

} // namespace zolvan::cli
