#include "cli/options.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

namespace zolvan::cli {
namespace {

const calculator::ListSelection kCopper{0, "Медь"};
const calculator::ListSelection kAluminium{1, "Алюминий"};
const calculator::ListSelection kRod{0, "Стержневой"};
const calculator::ListSelection kToroid{1, "Тор"};

calculator::ListSelection material(const std::string &option, const std::string &value) {
    if (value == "copper") {
        return kCopper;
    }
    if (value == "aluminium") {
        return kAluminium;
    }
    throw UsageError(option + ": unknown material \"" + value +
                     "\" (expected copper or aluminium)");
}

long long sweepPart(const std::string &text, const std::string &whole) {
    long long value = 0;
    const char *begin = text.data();
    const char *end = text.data() + text.size();
    if (!text.empty() && *begin == '+') {
        ++begin;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) {
        throw UsageError("--current: \"" + whole +
                         "\" is not a sweep start:stop:step of whole numbers");
    }
    return value;
}

Sweep parseSweep(const std::string &text) {
    const auto first = text.find(':');
    const auto second = text.find(':', first + 1);
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
        throw UsageError("--current: \"" + text + "\" is not a sweep start:stop:step");
    }
    Sweep sweep{sweepPart(text.substr(0, first), text),
                sweepPart(text.substr(first + 1, second - first - 1), text),
                sweepPart(text.substr(second + 1), text)};
    if (sweep.step == 0) {
        throw UsageError("--current: the sweep's step must not be 0");
    }
    if ((sweep.step > 0 && sweep.start > sweep.stop) ||
        (sweep.step < 0 && sweep.start < sweep.stop)) {
        throw UsageError("--current: the sweep " + text + " is empty");
    }
    if ((sweep.stop - sweep.start) / sweep.step >= 100000) {
        throw UsageError("--current: the sweep " + text + " has more than 100000 designs");
    }
    return sweep;
}

// A number with a decimal comma, as every number on this command line;
// `shown` is what the user typed, `expected` what it should have been.
double number(const std::string &option, const std::string &text, const std::string &shown,
              const std::string &expected) {
    try {
        return calculator::textToDouble(text);
    } catch (const calculator::CalcFailure &) {
        throw UsageError(option + ": \"" + shown + "\" is not " + expected);
    }
}

// At least 0,01 mm, so that no width comes out infinite.
double millimetres(const std::string &option, const std::string &text) {
    const double value = number(option, text, text, "a number of millimetres (decimal comma: 2,5)");
    if (!calculator::kMaxStrand.accepts(value)) {
        throw UsageError(option + ": " + text + " mm is less than 0,01 mm");
    }
    return value;
}

// A side or diameter of the core's window, mm.
double windowSize(const std::string &option, const std::string &text, const std::string &whole) {
    const double value = number(option, text, whole, "a size in millimetres (decimal comma: 60,5)");
    if (!calculator::kWindowSize.accepts(value)) {
        throw UsageError(option + ": " + whole + " mm is out of range (more than 0, at most " +
                         calculator::numberToText(calculator::kWindowSize.greatest) + " mm)");
    }
    return value;
}

// WxH, the x also as X or ×.
calculator::RodWindow rodWindow(const std::string &text) {
    for (const std::string separator : {"x", "X", "×"}) {
        const auto at = text.find(separator);
        if (at != std::string::npos) {
            return {windowSize("--window", text.substr(0, at), text),
                    windowSize("--window", text.substr(at + separator.size()), text)};
        }
    }
    throw UsageError("--window: \"" + text + "\" is not WIDTHxHEIGHT in millimetres (60x60)");
}

// A number its row accepts; `unit` follows the range and `example` shows the
// decimal comma.
double bounded(const std::string &option, const std::string &text,
               const calculator::TypedFigure &figure, const char *unit, const char *example) {
    const double value =
        number(option, text, text, std::string("a number (decimal comma: ") + example + ")");
    if (!figure.accepts(value)) {
        throw UsageError(option + ": " + text + " is out of range (" +
                         calculator::numberToText(figure.least) + " to " +
                         calculator::numberToText(figure.greatest) + unit + ")");
    }
    return value;
}

double fillLimit(const std::string &text) {
    return bounded("--fill", text, calculator::kFillLimit, "", "0,3");
}

// The defaults for what is not given; nothing when none of the three is.
std::optional<calculator::DutyRating> dutyRating(const std::optional<std::string> &duty,
                                                 const std::optional<std::string> &copper,
                                                 const std::optional<std::string> &aluminium) {
    if (!duty && !copper && !aluminium) {
        return std::nullopt;
    }
    calculator::DutyRating rating;
    if (duty) {
        rating.duty = bounded("--duty", *duty, calculator::kDuty, " %", "37,5");
    }
    if (copper) {
        rating.copperDensity =
            bounded("--copper-density", *copper, calculator::kCopperDensity, " A/mm2", "2,5");
    }
    if (aluminium) {
        rating.aluminiumDensity = bounded("--aluminium-density", *aluminium,
                                          calculator::kAluminiumDensity, " A/mm2", "2,5");
    }
    return rating;
}

// The window must be of the core's kind: a rod core's by its sides, a
// toroid's by its hole.
std::optional<WindowOptions> windowOptions(const std::optional<std::string> &window,
                                           const std::optional<std::string> &diameter,
                                           const std::optional<std::string> &fill,
                                           calculator::CoreType coreType) {
    if (window && diameter) {
        throw UsageError("--window and --window-diameter exclude each other");
    }
    if (!window && !diameter) {
        if (fill) {
            throw UsageError("--fill needs --window or --window-diameter");
        }
        return std::nullopt;
    }
    const bool toroid = coreType == calculator::CoreType::Toroid;
    if (window && toroid) {
        throw UsageError("--window is a rod core's window; a toroid's is --window-diameter");
    }
    if (diameter && !toroid) {
        throw UsageError("--window-diameter is a toroid's window (--core-type toroid); a rod "
                         "core's is --window WxH");
    }
    WindowOptions options;
    if (window) {
        options.shape = rodWindow(*window);
    } else {
        options.shape =
            calculator::ToroidWindow{windowSize("--window-diameter", *diameter, *diameter)};
    }
    if (fill) {
        options.fillLimit = fillLimit(*fill);
    }
    return options;
}

std::vector<std::string> split(const std::string &text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos; begin = at + 1) {
        parts.push_back(text.substr(begin, at - begin));
    }
    parts.push_back(text.substr(begin));
    return parts;
}

// Digits only; a number too long for 64 bits is as far above the range as
// any other above it.
std::int64_t tapTurns(const std::string &text) {
    std::int64_t turns = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), turns);
    const bool digits = !text.empty() && ptr == text.data() + text.size() &&
                        (ec == std::errc{} || ec == std::errc::result_out_of_range);
    const bool above = digits && (ec == std::errc{} ? turns > 0 : text[0] != '-');
    if (!above) {
        throw UsageError("--taps: \"" + text + "\" is not a whole number of turns above 0");
    }
    const calculator::TypedFigure &rule = calculator::kTapTurns;
    if (ec != std::errc{} || !rule.accepts(static_cast<double>(turns))) {
        throw UsageError("--taps: " + text + " is out of range (" +
                         calculator::numberToText(rule.least) + " to " +
                         calculator::numberToText(rule.greatest) + " turns)");
    }
    return turns;
}

// --saturation only with --taps, as it is the taps' limit.
std::optional<TapOptions> tapOptions(const std::optional<std::string> &taps,
                                     const std::optional<std::string> &saturation) {
    if (!taps) {
        if (saturation) {
            throw UsageError("--saturation needs --taps");
        }
        return std::nullopt;
    }
    TapOptions options;
    if (saturation) {
        options.saturation =
            bounded("--saturation", *saturation, calculator::kSaturation, " T", "1,7");
    }
    if (*taps == "auto") {
        return options;
    }
    if (taps->empty()) {
        throw UsageError("--taps: the list is empty (expected turns N,N,... or auto)");
    }
    const std::vector<std::string> parts = split(*taps, ',');
    if (parts.size() > calculator::kMostTaps) {
        throw UsageError("--taps: " + std::to_string(parts.size()) + " taps given, at most " +
                         std::to_string(calculator::kMostTaps));
    }
    options.turns.emplace();
    for (const std::string &part : parts) {
        options.turns->push_back(tapTurns(part));
    }
    return options;
}

std::optional<ChokeOptions> chokeOptions(const std::optional<std::string> &choke) {
    if (!choke) {
        return std::nullopt;
    }
    if (*choke == "auto") {
        return ChokeOptions{};
    }
    const std::vector<std::string> parts = split(*choke, ':');
    const std::string expected = "FROM:TO:STEP in amperes (160:60:20, decimal comma: 62,5) or auto";
    if (parts.size() != 3) {
        throw UsageError("--choke: \"" + *choke + "\" is not " + expected);
    }
    const calculator::CurrentRange range{.from = number("--choke", parts[0], *choke, expected),
                                         .to = number("--choke", parts[1], *choke, expected),
                                         .step = number("--choke", parts[2], *choke, expected)};
    if (!calculator::rangeCurrents(range)) {
        throw UsageError("--choke: " + *choke + " is out of range (currents above 0 and at most " +
                         calculator::numberToText(calculator::kChokeCurrent.greatest) +
                         " A, a step above 0, at most " +
                         std::to_string(calculator::kMostChokeCurrents) + " currents)");
    }
    return ChokeOptions{.range = range};
}

} // namespace

std::vector<long long> Sweep::currents() const {
    std::vector<long long> values;
    for (long long c = start; step > 0 ? c <= stop : c >= stop; c += step) {
        values.push_back(c);
    }
    return values;
}

Options parseOptions(const std::vector<std::string> &args) {
    Options options;
    std::optional<std::string> current;
    bool yes = false;
    bool no = false;
    bool wire = false;
    std::optional<std::string> maxStrand;
    std::optional<std::string> stripThickness;
    std::optional<std::string> window;
    std::optional<std::string> windowDiameter;
    std::optional<std::string> fill;
    std::optional<std::string> duty;
    std::optional<std::string> copperDensity;
    std::optional<std::string> aluminiumDensity;
    std::optional<std::string> taps;
    std::optional<std::string> saturation;
    std::optional<std::string> choke;

    using Setter = std::function<void(const std::string &, const std::string &)>;
    const std::map<std::string, Setter> valued = {
        {"--mains", [&](auto &, auto &v) { options.input.mainsVoltage = v; }},
        {"--output", [&](auto &, auto &v) { options.input.outputVoltage = v; }},
        {"--current", [&](auto &, auto &v) { current = v; }},
        {"--core",
         [&](auto &, auto &v) {
             options.input.coreSection = v;
             options.coreLimit = true;
         }},
        {"--induction", [&](auto &, auto &v) { options.input.maxInduction = v; }},
        {"--max-strand", [&](auto &, auto &v) { maxStrand = v; }},
        {"--strip-thickness", [&](auto &, auto &v) { stripThickness = v; }},
        {"--window", [&](auto &, auto &v) { window = v; }},
        {"--window-diameter", [&](auto &, auto &v) { windowDiameter = v; }},
        {"--fill", [&](auto &, auto &v) { fill = v; }},
        {"--duty", [&](auto &, auto &v) { duty = v; }},
        {"--copper-density", [&](auto &, auto &v) { copperDensity = v; }},
        {"--aluminium-density", [&](auto &, auto &v) { aluminiumDensity = v; }},
        {"--taps", [&](auto &, auto &v) { taps = v; }},
        {"--saturation", [&](auto &, auto &v) { saturation = v; }},
        {"--choke", [&](auto &, auto &v) { choke = v; }},
        {"--primary", [&](auto &o, auto &v) { options.input.primaryMaterial = material(o, v); }},
        {"--secondary",
         [&](auto &o, auto &v) { options.input.secondaryMaterial = material(o, v); }},
        {"--core-type",
         [&](auto &o, auto &v) {
             if (v == "rod") {
                 options.input.coreType = kRod;
             } else if (v == "toroid") {
                 options.input.coreType = kToroid;
             } else {
                 throw UsageError(o + ": unknown core type \"" + v + "\" (expected rod or toroid)");
             }
         }},
    };
    const std::map<std::string, bool *> flags = {
        {"--yes", &yes},           {"--no", &no},
        {"--json", &options.json}, {"--csv", &options.csv},
        {"--help", &options.help}, {"--wire", &wire},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (const auto it = valued.find(name); it != valued.end()) {
            std::string value;
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i]; // may begin with a minus sign
            } else {
                throw UsageError(name + " needs a value");
            }
            it->second(name, value);
        } else if (const auto flag = flags.find(arg); flag != flags.end()) {
            *flag->second = true;
        } else if (flags.count(name)) {
            throw UsageError(name + " takes no value");
        } else {
            throw UsageError("unknown option \"" + arg + "\"");
        }
    }
    if (options.help) {
        return options;
    }
    if (yes && no) {
        throw UsageError("--yes and --no exclude each other");
    }
    options.answers = yes ? Answers::Yes : no ? Answers::No : Answers::Ask;
    if (options.json && options.csv) {
        throw UsageError("--json and --csv exclude each other");
    }
    if (!current) {
        throw UsageError("--current is required");
    }
    if (!wire && (maxStrand || stripThickness)) {
        throw UsageError(std::string(maxStrand ? "--max-strand" : "--strip-thickness") +
                         " needs --wire");
    }
    if (wire) {
        options.wire.emplace();
        if (maxStrand) {
            options.wire->maxStrandDiameter = millimetres("--max-strand", *maxStrand);
        }
        if (stripThickness) {
            options.wire->stripThickness = millimetres("--strip-thickness", *stripThickness);
        }
    }
    options.window = windowOptions(window, windowDiameter, fill,
                                   calculator::coreTypeOf(options.input.coreType.index));
    options.duty = dutyRating(duty, copperDensity, aluminiumDensity);
    options.taps = tapOptions(taps, saturation);
    options.choke = chokeOptions(choke);
    if (current->find(':') != std::string::npos) {
        options.sweep = parseSweep(*current);
    } else {
        options.input.maxWeldCurrent = *current;
    }
    // A table for each design has no place among a sweep's columns.
    if (options.sweep && !options.json && (options.taps || options.choke)) {
        throw UsageError(std::string(options.taps ? "--taps" : "--choke") +
                         " gives a table for each design: with a sweep (--current A:B:S) it "
                         "needs --json");
    }
    return options;
}

const char *const kUsageText =
    R"(Usage: zolvan-cli --current A [options]

Calculates a welding transformer. Numbers are written as in the window,
with a decimal comma (1,42).

  --mains V          mains voltage, volts (default 220)
  --output V         open-circuit output voltage, volts (default 65)
  --current A        maximum welding current, amperes (required);
                     start:stop:step (whole numbers) runs a sweep
  --core S           core section, cm2 (default empty: suggested); given,
                     also what the core gives: the largest welding
                     current its section takes and, with a window, the
                     window's, and which of the two limits it
  --induction T      maximum flux density, tesla (default 1,42)
  --primary M        wire of winding I: copper | aluminium (default copper)
  --secondary M      wire of winding II: copper | aluminium (default copper)
  --core-type K      rod | toroid (default rod)
  --wire             also the wire to buy for each winding: the diameter
                     of one round wire of its section, the thinnest
                     metric size (IEC 60317, up to 5 mm) and AWG that
                     are enough, and the fewest strands in parallel
  --max-strand D     with --wire: the thickest strand, mm (default 2,5)
  --strip-thickness T
                     with --wire: also the width of a strip T mm thick,
                     rounded up to 0,5 mm
  --window WxH       also whether both windings fit a rod core's window
                     W mm wide and H mm high (60x60): the copper's area,
                     the window's fill, the smallest window that would
                     do and the largest current that fits this one
  --window-diameter D
                     the same for a toroid's hole of D mm
  --fill K           the share of the window bare copper may take,
                     0,05 to 0,8 (default 0,3)
  --duty P           duty cycle (ПВ) at the maximum welding current, %
                     (25: 2,5 minutes of welding in every ten), 5 to 100
                     (default 25); adds how long one may weld
  --copper-density J
  --aluminium-density J
                     current density the wire bears all the time, A/mm2,
                     1 to 10 (defaults 4 and 2,5); each adds the same as
                     --duty. The wire and the window follow the sections
                     S = I sqrt(P/100) / J; the defaults give the 8 and
                     5 A/mm2 at the maximum current of the results
  --taps N,N,...     also, for each tap of winding I at N turns (at most
                     5) and the full winding, the open-circuit voltage
                     and the induction at the nominal mains, warned
                     above 80 V or the saturation limit; auto: the taps
                     the calculator proposes. A sweep needs --json
  --saturation T     with --taps: the saturation limit, tesla, 1 to 2
                     (default 1,7)
  --choke A:B:S      also the choke for each current from A to B by S
                     amperes (up or down, at most 100 currents): the arc
                     voltage, and the reactance and inductance that give
                     the current from the full winding; auto: the
                     welding current and every 20 A below it down to 40 %
                     of it. A sweep needs --json
  --yes | --no       answer OK | Cancel to every question
                     (otherwise asked on a terminal, Cancel without one;
                     a sweep answers Cancel)
  --json             one JSON object (an array for a sweep)
  --csv              CSV instead of a table
  --help             this text

Options take their value as --name value or --name=value.
Exit status: 0 completed (or a sweep ran), 1 stopped, 2 failed, 64 usage error.
)";

} // namespace zolvan::cli
