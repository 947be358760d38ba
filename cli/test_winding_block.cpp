/*
 * Reads --test-winding N:U[@M] into a TestWindingBlock and reports what that measurement implies
 * for the design. read splits the value on '@' and then on ':'. Each number is range-checked by
 * part against its calculator figure, and the saturation limit is taken from the option shared
 * with the tap block. write picks the mains, either the measured M or the design's own, and gets
 * the figures from calculator::testWindingFigures. It emits them three ways: as Russian text, as a
 * JSON object and as flat fields in the order of kind's columns.
 */
#include "cli/test_winding_block.h"

#include "calculator/core/primary_taps.h"
#include "cli/number_fields.h"
#include "cli/tap_block.h"

#include <memory>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// Quoted in every format error so the user sees both accepted shapes.
const char *const kForm = "TURNS:VOLTS or TURNS:VOLTS@MAINS (10:6,6 or 10:6,6@230)";

// One of N, U and M, within its row's range; `what` names it in the error.
double part(const std::string &text, const std::string &whole, const calculator::TypedFigure &row,
            const char *what, const char *unit) {
    // The whole option text and the form are passed along so that a parse error can show the full
    // value and the expected form.
    const double value = number("--test-winding", text, whole, kForm);
    if (!row.accepts(value)) {
        // Figures with no decimals add a "whole number" hint before the range, e.g. for the turns.
        throw UsageError(std::string("--test-winding: ") + what + " " + text +
                         " is out of range (" + (row.decimals == 0 ? "a whole number, " : "") +
                         rangeText(row) + unit + ")");
    }
    return value;
}

std::unique_ptr<Block> read(const Given &given, const calculator::DesignInput &) {
    const std::optional<std::string> text = given.value("--test-winding");
    if (!text) {
        return nullptr;
    }
    // "10:6,6@230" gives measured {"10:6,6", "230"} and parts {"10", "6,6"}; "10:6:7" (three
    // parts) and "10:6@230@5" (three measured) are both rejected.
    const std::vector<std::string> measured = split(*text, '@');
    const std::vector<std::string> parts = split(measured.front(), ':');
    if (measured.size() > 2 || parts.size() != 2) {
        throw UsageError("--test-winding: \"" + *text + "\" is not " + kForm);
    }
    TestWindingOptions options;
    // The turns are range-checked against kTestTurns as a double before the cast to an integer.
    options.turns =
        static_cast<std::int64_t>(part(parts[0], *text, calculator::kTestTurns, "the turns", ""));
    options.voltage = part(parts[1], *text, calculator::kTestVoltage, "the voltage", " V");
    // Without @M the mains stay unset, and write falls back to the design's mains voltage.
    if (measured.size() == 2) {
        options.mainsVoltage =
            part(measured[1], *text, calculator::kMeasuredMains, "the mains", " V");
    }
    options.saturation = saturationLimit(given);
    return std::make_unique<TestWindingBlock>(options);
}

std::string figuresText(const calculator::TestWindingFigures &f, const TestWindingOptions &options,
                        const calculator::Windings &windings, double mains) {
    std::string text = "Пробная обмотка: витков " + whole(options.turns) + ", " +
                       number(options.voltage) + " В при сети " + number(mains) + " В:\n";
    text += "  напряжение на виток при сети " + number(windings.mainsVoltage) +
            " В (В): " + fixed(f.voltsPerTurn, calculator::kVoltsPerTurnPlaces) + '\n';
    text += "  витков I обмотки: " + whole(f.primaryTurns) + '\n';
    text += "  индукция (Тл): " + fixed(f.induction, calculator::kInductionPlaces);
    // The note names the limit in force, so a user who passed --saturation sees their own value.
    if (f.saturated) {
        text += ", выше предела насыщения " + number(options.saturation) + " Тл";
    }
    text += '\n';
    text += "  витков II обмотки на " + number(windings.outputVoltage) +
            " В: " + whole(f.secondaryTurns) + ", напряжение холостого хода " +
            fixed(f.openCircuitVoltage, calculator::kVoltagePlaces) + " В\n";
    text += "  II обмотка: " + calculator::moreTurnsWords(f.moreTurns) + '\n';
    return text;
}

} // namespace

// The order of columns must match the order of fields in write, since each field fills the column
// at the same index.
BlockKind TestWindingBlock::kind() {
    return {
        .member = "testWinding",
        .options = {{.names = {"--test-winding"},
                     .value = "N:U[@M]",
                     .help = {"also what N test turns on the core say, U volts",
                              "measured on them with the primary on mains of M",
                              "volts (default the mains voltage) and the secondary",
                              "open: the volts per turn, the primary's turns, the",
                              "induction, and the secondary's turns for the output",
                              "voltage. N 1 to 1000, U up to 1000, M 50 to 1000"}}},
        .columns = {"testWindingVoltsPerTurn", "testWindingPrimaryTurns", "testWindingInduction",
                    "testWindingSaturated", "testWindingSecondaryTurns",
                    "testWindingOpenCircuitVoltage"},
        .read = read,
    };
}

Written TestWindingBlock::write(const calculator::Windings &windings) const {
    // A measured M takes precedence; otherwise the design's mains voltage is used.
    const double mains = options.mainsVoltage.value_or(windings.mainsVoltage);
    // The design's own mains stand for the measured ones only within their range.
    if (!calculator::kMeasuredMains.accepts(mains)) {
        // The JSON is null and no fields are written; only the text explains that M must be given
        // explicitly.
        return {.text = "Пробная обмотка: напряжение сети " + number(mains) + " В не " +
                        calculator::rangeWords(calculator::kMeasuredMains) +
                        " В, укажите измеренное: --test-winding N:U@M\n",
                .json = nullptr,
                .fields = {}};
    }
    const std::optional<calculator::TestWindingFigures> f = calculator::testWindingFigures(
        windings, {.turns = options.turns, .voltage = options.voltage, .mainsVoltage = mains},
        options.saturation);
    // No figures from the calculator means an empty Written, so nothing is printed.
    if (!f) {
        return {};
    }
    // The fields round with the same places as the JSON, so flat and JSON output agree.
    return {.text = figuresText(*f, options, windings, mains),
            .json = {{"voltsPerTurn", rounded(f->voltsPerTurn, calculator::kVoltsPerTurnPlaces)},
                     {"primaryTurns", f->primaryTurns},
                     {"induction", rounded(f->induction, calculator::kInductionPlaces)},
                     {"saturated", f->saturated},
                     {"secondaryTurns", f->secondaryTurns},
                     {"openCircuitVoltage",
                      rounded(f->openCircuitVoltage, calculator::kVoltagePlaces)}},
            .fields = {number(rounded(f->voltsPerTurn, calculator::kVoltsPerTurnPlaces)),
                       whole(f->primaryTurns),
                       number(rounded(f->induction, calculator::kInductionPlaces)),
                       f->saturated ? "true" : "false", whole(f->secondaryTurns),
                       number(rounded(f->openCircuitVoltage, calculator::kVoltagePlaces))}};
}

} // namespace zolvan::cli
