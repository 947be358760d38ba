/*
 * Defines the --wire block. read turns --wire, --max-strand and --strip-thickness into
 * WireOptions, kind() describes those options and the CSV columns, and write picks a wire for each
 * winding and renders it as text, JSON and fields. The column names are built from
 * kWindingColumns, primary first and then secondary, which is the same order in which write
 * concatenates the two windings' fields. A winding without a choice still gets null JSON and blank
 * cells, so every row has the same sixteen columns.
 */
#include "cli/wire_block.h"

#include "calculator/core/number_text.h"
#include "calculator/core/wire_sizes.h"
#include "cli/number_fields.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <memory>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// Empty for a winding whose section is 0 or less.
struct WindingWire {
    double section = 0; // mm2, exact
    std::optional<calculator::WireChoice> choice;
};

std::string mm(double value) {
    return calculator::numberToText(value);
}

// When the value is absent, the output reads "нет, " followed by the reason, so the table says why
// no size exists instead of leaving a blank.
std::string orNone(const std::optional<double> &value, const char *why) {
    return value ? mm(*value) : std::string("нет, ") + why;
}

// The exact section to 0,001 mm2, as the window shows it.
std::string section(double value) {
    return calculator::decimalText(value, 3, 0);
}

// Called only for a winding that has a choice. The strip line dereferences options.stripThickness,
// so it relies on the chooser giving a stripWidth only when a thickness was set.
std::string windingText(const char *name, double exactSection, const calculator::WireChoice &w,
                        const calculator::WireOptions &options) {
    std::string text = std::string("Провод ") + name + " обмотки:\n";
    text += "  сечение провода (мм2): " + section(exactSection) + '\n';
    text += "  диаметр круглого провода (мм): " + mm(w.diameter) + '\n';
    text += "  стандартный диаметр (мм): " + orNone(w.standardDiameter, "толще 5 мм") + '\n';
    text += "  калибр AWG: " + (w.awg ? calculator::awgName(*w.awg) : "нет, толще 4/0") + '\n';
    // The strand limit is printed even when no parallel set was found, so the "нет" that follows
    // is read against that limit.
    text += "  в параллель, провода не толще " + mm(options.maxStrandDiameter) + " мм: ";
    if (w.strands) {
        text += std::to_string(w.strands->count) + " × " + mm(w.strands->diameter) +
                " мм = " + mm(w.strands->area) + " мм2\n";
    } else {
        text += "нет\n";
    }
    if (w.stripWidth) {
        text += "  шина толщиной " + mm(*options.stripThickness) +
                " мм, ширина (мм): " + mm(*w.stripWidth) + '\n';
    }
    return text;
}

json optionalNumber(const std::optional<double> &value) {
    return value ? json(*value) : json(nullptr);
}

json windingJson(const WindingWire &winding) {
    const std::optional<calculator::WireChoice> &w = winding.choice;
    if (!w) {
        return nullptr;
    }
    // Stays JSON null when the chooser found no parallel set of strands.
    json strands = nullptr;
    if (w->strands) {
        strands = {{"count", w->strands->count},
                   {"diameter", w->strands->diameter},
                   {"area", w->strands->area}};
    }
    // Only the section is rounded, to three decimals to match the text. The other numbers go out
    // exactly as the chooser gave them.
    return {{"section", rounded(winding.section, 3)},
            {"diameter", w->diameter},
            {"standardDiameter", optionalNumber(w->standardDiameter)},
            {"awg", w->awg ? json(*w->awg) : json(nullptr)},
            {"strands", strands},
            {"stripWidth", optionalNumber(w->stripWidth)}};
}

// These are column suffixes: kind() prefixes each with primary or secondary, so their order must
// match the order of the values in windingFields.
const char *const kWindingColumns[] = {"ExactSection", "WireDiameter", "StandardDiameter",
                                       "Awg",          "StrandCount",  "StrandDiameter",
                                       "StrandArea",   "StripWidth"};

std::vector<std::string> windingFields(const WindingWire &winding) {
    if (!winding.choice) {
        // Eight blank cells, one for each suffix, keep the row aligned when this winding has no
        // wire.
        return std::vector<std::string>(std::size(kWindingColumns));
    }
    const calculator::WireChoice *w = &*winding.choice;
    // An absent optional becomes an empty cell here, not the "нет, ..." wording used in the text.
    const auto text = [](const std::optional<double> &v) { return v ? mm(*v) : ""; };
    return {section(winding.section),
            mm(w->diameter),
            text(w->standardDiameter),
            w->awg ? calculator::awgName(*w->awg) : "",
            w->strands ? std::to_string(w->strands->count) : "",
            w->strands ? mm(w->strands->diameter) : "",
            w->strands ? mm(w->strands->area) : "",
            text(w->stripWidth)};
}

// Millimetres of at least the row's least, so that no width comes out infinite.
double millimetres(const std::string &option, const std::string &text,
                   const calculator::TypedFigure &figure) {
    const double value = number(option, text, text, "a number of millimetres (decimal comma: 2,5)");
    // The value is checked against the figure's least, and the message quotes that least so the
    // user sees the bound that was broken.
    if (!figure.accepts(value)) {
        throw UsageError(option + ": " + text + " mm is less than " +
                         calculator::numberToText(figure.least) + " mm");
    }
    return value;
}

std::unique_ptr<Block> read(const Given &given, const calculator::DesignInput &) {
    const std::optional<std::string> maxStrand = given.value("--max-strand");
    const std::optional<std::string> strip = given.value("--strip-thickness");
    // Without --wire, either sub-option is an error rather than being ignored. If both are given,
    // the message names --max-strand. Returning nullptr means no wire block.
    if (!given.has("--wire")) {
        if (maxStrand || strip) {
            throw UsageError(std::string(maxStrand ? "--max-strand" : "--strip-thickness") +
                             " needs --wire");
        }
        return nullptr;
    }
    calculator::WireOptions options;
    // Any option that was not given keeps the default in WireOptions.
    if (maxStrand) {
        options.maxStrandDiameter = millimetres("--max-strand", *maxStrand, calculator::kMaxStrand);
    }
    if (strip) {
        options.stripThickness =
            millimetres("--strip-thickness", *strip, calculator::kStripThickness);
    }
    return std::make_unique<WireBlock>(options);
}

} // namespace

BlockKind WireBlock::kind() {
    std::vector<std::string> columns;
    // Sixteen names: the eight suffixes for primary, then the same eight for secondary.
    for (const char *winding : {"primary", "secondary"}) {
        for (const char *column : kWindingColumns) {
            columns.push_back(std::string(winding) + column);
        }
    }
    return {
        .member = "wire",
        .options =
            {
                {.names = {"--wire"},
                 .help = {"also the wire to buy for each winding: the diameter",
                          "of one round wire of its section, the thinnest",
                          "metric size (IEC 60317, up to 5 mm) and AWG that",
                          "are enough, and the fewest strands in parallel"}},
                {.names = {"--max-strand"},
                 .value = "D",
                 .help = {"with --wire: the thickest strand, mm (default 2,5)"}},
                {.names = {"--strip-thickness"},
                 .value = "T",
                 .help = {"with --wire: also the width of a strip T mm thick,",
                          "rounded up to 0,5 mm"}},
            },
        .columns = columns,
        .read = read,
    };
}

// From each winding's exact section, not the whole mm2 of the results.
Written WireBlock::write(const calculator::Windings &windings) const {
    // The wire is chosen from the exact section that Windings reports, so a winding whose section
    // is 0 or less comes back with no choice.
    const WindingWire primary{windings.primarySection(),
                              calculator::chooseWire(windings.primarySection(), options)};
    const WindingWire secondary{windings.secondarySection(),
                                calculator::chooseWire(windings.secondarySection(), options)};
    Written written;
    // A winding without a choice adds no text, but it still appears below as null JSON and blank
    // fields.
    if (primary.choice) {
        written.text += windingText("I", primary.section, *primary.choice, options);
    }
    if (secondary.choice) {
        written.text += windingText("II", secondary.section, *secondary.choice, options);
    }
    written.json = {{"primary", windingJson(primary)}, {"secondary", windingJson(secondary)}};
    // Primary fields first, then secondary appended, giving the sixteen values in the order of
    // kind()'s columns.
    written.fields = windingFields(primary);
    const std::vector<std::string> more = windingFields(secondary);
    written.fields.insert(written.fields.end(), more.begin(), more.end());
    return written;
}

} // namespace zolvan::cli
