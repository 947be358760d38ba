/*
 * Parses the command line into Options in two passes. given() checks every argument against the
 * specs of the design, of every block and of the run, and stores the raw values. parseOptions then
 * reads the run's switches, the design input and each block from that store. --current selects a
 * single design or a start:stop:step sweep. A sweep refuses any active block without columns
 * unless --json is given. usageText walks the same spec list, so --help lists options in the order
 * given() knows them.
 */
#include "cli/options.h"

#include "calculator/core/main_window_model.h"
#include "cli/blocks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>

namespace zolvan::cli {
namespace {

// The lists' choices: each word's position is its item's index.
const OptionSpec kPrimary{.names = {"--primary"},
                          .value = "M",
                          .help = {"wire of winding I: copper | aluminium (default copper)"},
                          .choices = {"copper", "aluminium"},
                          .choiceOf = "material"};
const OptionSpec kSecondary{.names = {"--secondary"},
                            .value = "M",
                            .help = {"wire of winding II: copper | aluminium (default copper)"},
                            .choices = {"copper", "aluminium"},
                            .choiceOf = "material"};
const OptionSpec kCoreType{.names = {"--core-type"},
                           .value = "K",
                           .help = {"rod | toroid (default rod)"},
                           .choices = {"rod", "toroid"},
                           .choiceOf = "core type"};

// These values get no check in this file: parseOptions copies them as text into DesignInput.
const std::vector<OptionSpec> kDesignOptions = {
    {.names = {"--mains"}, .value = "V", .help = {"mains voltage, volts (default 220)"}},
    {.names = {"--output"},
     .value = "V",
     .help = {"open-circuit output voltage, volts (default 65)"}},
    {.names = {"--current"},
     .value = "A",
     .help = {"maximum welding current, amperes (required);",
              "start:stop:step (whole numbers) runs a sweep"}},
    {.names = {"--core"},
     .value = "S",
     .help = {"core section, cm2 (default empty: suggested); given,",
              "also what the core gives: the largest welding",
              "current its section takes and, with a window, the",
              "window's, and which of the two limits it"}},
    {.names = {"--induction"},
     .value = "T",
     .help = {"maximum flux density, tesla (default 1,42)"}},
    kPrimary,
    kSecondary,
    kCoreType,
};

// --yes and --no share one spec, and parseOptions refuses the two together. None of these takes a
// value, so "--json=x" is a usage error.
const std::vector<OptionSpec> kRunOptions = {
    {.names = {"--yes", "--no"},
     .help = {"answer OK | Cancel to every question",
              "(otherwise asked on a terminal, Cancel without one;", "a sweep answers Cancel)"}},
    {.names = {"--json"}, .help = {"one JSON object (an array for a sweep)"}},
    {.names = {"--csv"}, .help = {"CSV instead of a table"}},
    {.names = {"--help"}, .help = {"this text"}},
};

// The design's options, every block's, then the run's: as --help lists them.
std::vector<const OptionSpec *> allOptions() {
    // This order is --help's order. If a name were listed twice, given()'s table would keep the
    // later spec, since it overwrites by name.
    std::vector<const OptionSpec *> all;
    for (const OptionSpec &option : kDesignOptions) {
        all.push_back(&option);
    }
    for (const BlockKind &kind : blockKinds()) {
        for (const OptionSpec &option : kind.options) {
            all.push_back(&option);
        }
    }
    for (const OptionSpec &option : kRunOptions) {
        all.push_back(&option);
    }
    return all;
}

// The position of the value among the option's choices, which is its list
// index; a usage error for any other word.
std::int16_t choice(const OptionSpec &option, const std::string &name, const std::string &value) {
    const auto it = std::find(option.choices.begin(), option.choices.end(), value);
    if (it == option.choices.end()) {
        std::string expected;
        for (std::size_t i = 0; i < option.choices.size(); ++i) {
            // Two choices give the list "copper or aluminium".
            expected += std::string(i == 0 ? "" : " or ") + option.choices[i];
        }
        throw UsageError(name + ": unknown " + option.choiceOf + " \"" + value + "\" (expected " +
                         expected + ")");
    }
    // The index is the match's position, so "--primary aluminium" gives 1. Matching is exact and
    // case-sensitive, so "Copper" is refused.
    return static_cast<std::int16_t>(it - option.choices.begin());
}

// Every option named, its value read and, for a choice, checked.
Given given(const std::vector<std::string> &args) {
    std::map<std::string, const OptionSpec *> byName;
    for (const OptionSpec *option : allOptions()) {
        for (const std::string &name : option->names) {
            byName[name] = option;
        }
    }
    Given given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Without '=', eq is npos and substr takes the whole argument as the name.
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const auto it = byName.find(name);
        // A name that is not in the table is refused, and this includes a stray positional word
        // such as "160". A flag written with '=' (its name differs from the argument) is refused
        // too.
        if (it == byName.end() || (!it->second->value && name != arg)) {
            throw UsageError(it == byName.end() ? "unknown option \"" + arg + "\""
                                                : name + " takes no value");
        }
        const OptionSpec &option = *it->second;
        if (!option.value) {
            // Flags store an empty value, and only their presence is read later.
            given.set(name, "");
            continue;
        }
        std::string value;
        // The '=' form wins. "--mains=" gives an empty value and does not consume the next
        // argument.
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i]; // may begin with a minus sign
        } else {
            throw UsageError(name + " needs a value");
        }
        if (!option.choices.empty()) {
            // The check runs now so that a bad word fails during parsing. The index is discarded
            // here and worked out again in selection.
            choice(option, name, value);
        }
        given.set(name, value);
    }
    return given;
}

// The item chosen, the first where the option is not given.
calculator::ListSelection selection(const Given &given, const OptionSpec &option,
                                    const auto &items) {
    const std::string &name = option.names.front();
    // When the option is absent, the first choice is used, so choices[0] is the default. items
    // must be listed in the choices' order for the index to pick the right one.
    const std::int16_t index = choice(option, name, given.value(name).value_or(option.choices[0]));
    return {index, items[static_cast<std::size_t>(index)]};
}

long long sweepPart(const std::string &text, const std::string &whole) {
    long long value = 0;
    const char *begin = text.data();
    const char *end = text.data() + text.size();
    // from_chars refuses a leading '+', so one is skipped first. A minus sign is accepted, so
    // "-10" parses.
    if (!text.empty() && *begin == '+') {
        ++begin;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Empty text, trailing characters, a bare "+" and values beyond long long all end in the same
    // usage error.
    if (text.empty() || ec != std::errc{} || ptr != end) {
        throw UsageError("--current: \"" + whole +
                         "\" is not a sweep start:stop:step of whole numbers");
    }
    return value;
}

Sweep parseSweep(const std::string &text) {
    const auto first = text.find(':');
    // With no ':' at all, first is npos and first + 1 wraps to 0. The second search then fails as
    // well, which gives the same error as one colon.
    const auto second = text.find(':', first + 1);
    // Exactly two colons are required: "1:2" and "1:2:3:4" are both refused.
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
        throw UsageError("--current: \"" + text + "\" is not a sweep start:stop:step");
    }
    Sweep sweep{sweepPart(text.substr(0, first), text),
                sweepPart(text.substr(first + 1, second - first - 1), text),
                sweepPart(text.substr(second + 1), text)};
    if (sweep.step == 0) {
        throw UsageError("--current: the sweep's step must not be 0");
    }
    // The direction must agree with the step's sign: 200:100:10 is empty, while 200:100:-10 counts
    // down to 100.
    if ((sweep.step > 0 && sweep.start > sweep.stop) ||
        (sweep.step < 0 && sweep.start < sweep.stop)) {
        throw UsageError("--current: the sweep " + text + " is empty");
    }
    // The quotient is one less than the number of designs. 0:99999:1 passes with 100000 designs,
    // and 0:100000:1 is refused with 100001.
    if ((sweep.stop - sweep.start) / sweep.step >= 100000) {
        throw UsageError("--current: the sweep " + text + " has more than 100000 designs");
    }
    return sweep;
}

// --help's lines for an option: its names beside its first line of help
// where they leave room, above it where they do not.
std::string helpEntry(const OptionSpec &option) {
    // Help text starts at column 21. A names line longer than 19 characters, such as "
    // --aluminium-density J" (23), goes on a line of its own. "  --core-type K" (15) leaves room
    // to stand beside its help.
    constexpr std::size_t kHelpColumn = 21;
    std::string line = "  ";
    for (std::size_t i = 0; i < option.names.size(); ++i) {
        line += (i == 0 ? "" : " | ") + option.names[i];
    }
    if (option.value) {
        line += std::string(" ") + option.value;
    }
    std::string text;
    for (const char *help : option.help) {
        if (line.size() + 2 > kHelpColumn) {
            text += line + '\n';
            line.clear();
        }
        // This pads to the column. After the first help line, line is empty, so each later line is
        // indented under the first.
        line.resize(kHelpColumn, ' ');
        text += line + help + '\n';
        line.clear();
    }
    // An option without help prints its names line alone.
    return option.help.empty() ? line + '\n' : text;
}

} // namespace

std::vector<long long> Sweep::currents() const {
    std::vector<long long> values;
    // Values count from start toward stop inclusive, by step. 20:160:140 gives 20 and 160, and
    // 100:200:30 gives 100, 130, 160 and 190, stopping before 220. parseSweep has already ruled
    // out a zero step.
    for (long long c = start; step > 0 ? c <= stop : c >= stop; c += step) {
        values.push_back(c);
    }
    return values;
}

Options parseOptions(const std::vector<std::string> &args) {
    const Given given = cli::given(args);
    Options options;
    options.help = given.has("--help");
    // --help skips every later check, even a missing --current. given() has already refused
    // unknown options and bad choices by this point.
    if (options.help) {
        return options;
    }
    if (given.has("--yes") && given.has("--no")) {
        throw UsageError("--yes and --no exclude each other");
    }
    options.answers = given.has("--yes")  ? Answers::Yes
                      : given.has("--no") ? Answers::No
                                          : Answers::Ask;
    options.json = given.has("--json");
    options.csv = given.has("--csv");
    if (options.json && options.csv) {
        throw UsageError("--json and --csv exclude each other");
    }
    const std::optional<std::string> current = given.value("--current");
    if (!current) {
        throw UsageError("--current is required");
    }
    calculator::DesignInput &input = options.input;
    input.mainsVoltage = given.value("--mains").value_or(input.mainsVoltage);
    input.outputVoltage = given.value("--output").value_or(input.outputVoltage);
    input.coreSection = given.value("--core").value_or(input.coreSection);
    input.maxInduction = given.value("--induction").value_or(input.maxInduction);
    // Each selection stores both the index and the item. The core block reads
    // design.coreType.index.
    input.primaryMaterial = selection(given, kPrimary, calculator::kWireMaterials);
    input.secondaryMaterial = selection(given, kSecondary, calculator::kWireMaterials);
    input.coreType = selection(given, kCoreType, calculator::kCoreTypes);

    // Blocks are read after the design input so that they can use it, as the core block does with
    // the core type.
    for (const BlockKind &kind : blockKinds()) {
        if (std::unique_ptr<Block> block = kind.read(given, input)) {
            options.blocks.push_back({&kind, std::move(block)});
        }
    }
    // A ':' anywhere makes --current a sweep. Otherwise the text goes unchecked into
    // maxWeldCurrent, and a sweep leaves that field at its default.
    if (current->find(':') != std::string::npos) {
        options.sweep = parseSweep(*current);
    } else {
        input.maxWeldCurrent = *current;
    }
    // A table for each design has no place among a sweep's columns.
    if (options.sweep && !options.json) {
        for (const ActiveBlock &active : options.blocks) {
            // Empty columns mark a block that writes a table. With a sweep such a block is allowed
            // only under --json, so --csv does not rescue it. The message names the block's first
            // option.
            if (active.kind->columns.empty()) {
                throw UsageError(active.kind->options.front().names.front() +
                                 " gives a table for each design: with a sweep (--current A:B:S) "
                                 "it needs --json");
            }
        }
    }
    return options;
}

std::string usageText() {
    std::string text = "Usage: zolvan-cli --current A [options]\n\n"
                       "Calculates a welding transformer. Numbers are written as in the window,\n"
                       "with a decimal comma (1,42).\n\n";
    for (const OptionSpec *option : allOptions()) {
        text += helpEntry(*option);
    }
    return text + "\nOptions take their value as --name value or --name=value.\n"
                  "Exit status: 0 completed (or a sweep ran), 1 stopped, 2 failed, 64 usage "
                  "error.\n";
}

} // namespace zolvan::cli
