/*
 * Picks and renders the wire for each winding as free functions. chooseWires computes a
 * WindingWires once, and wireText, wireJson and wireFields then render that same value.
 * wireColumns gives sixteen names, the eight suffixes for primary and then for secondary, and
 * wireFields fills them in that order. wireFields takes an optional, so a sweep row where --wire
 * was not computed still gets sixteen blank cells.
 */
#include "cli/wire_output.h"

#include "calculator/core/number_text.h"
#include "calculator/core/wire_sizes.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace zolvan::cli {
namespace {

using nlohmann::json;

std::string mm(double value) {
    return calculator::numberToText(value);
}

std::string orNone(const std::optional<double> &value, const char *why) {
    return value ? mm(*value) : std::string("нет, ") + why;
}

// The exact section to 0,001 mm2, as the window shows it.
std::string section(double value) {
    return calculator::decimalText(value, 3, 0);
}

std::string windingText(const char *name, double exactSection, const calculator::WireChoice &w,
                        const calculator::WireOptions &options) {
    std::string text = std::string("Провод ") + name + " обмотки:\n";
    text += "  сечение провода (мм2): " + section(exactSection) + '\n';
    text += "  диаметр круглого провода (мм): " + mm(w.diameter) + '\n';
    text += "  стандартный диаметр (мм): " + orNone(w.standardDiameter, "толще 5 мм") + '\n';
    text += "  калибр AWG: " + (w.awg ? calculator::awgName(*w.awg) : "нет, толще 4/0") + '\n';
    text += "  в параллель, провода не толще " + mm(options.maxStrandDiameter) + " мм: ";
    // When no parallel set was found, the line ends in "нет" after the strand limit it was tried
    // against.
    if (w.strands) {
        text += std::to_string(w.strands->count) + " × " + mm(w.strands->diameter) +
                " мм = " + mm(w.strands->area) + " мм2\n";
    } else {
        text += "нет\n";
    }
    // Dereferences options.stripThickness, so a stripWidth must only come with a thickness.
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
    json strands = nullptr;
    if (w->strands) {
        strands = {{"count", w->strands->count},
                   {"diameter", w->strands->diameter},
                   {"area", w->strands->area}};
    }
    // The section is rounded to three decimals by scaling: 1.23456 becomes 1234.56, rounds to
    // 1235, and is divided back to 1.235.
    return {{"section", std::round(winding.section * 1000) / 1000},
            {"diameter", w->diameter},
            {"standardDiameter", optionalNumber(w->standardDiameter)},
            {"awg", w->awg ? json(*w->awg) : json(nullptr)},
            {"strands", strands},
            {"stripWidth", optionalNumber(w->stripWidth)}};
}

const char *const kWindingColumns[] = {"ExactSection", "WireDiameter", "StandardDiameter",
                                       "Awg",          "StrandCount",  "StrandDiameter",
                                       "StrandArea",   "StripWidth"};

// Both a missing WindingWires and a winding with no choice give eight blank cells.
std::vector<std::string> windingFields(const std::optional<WindingWire> &winding) {
    if (!winding || !winding->choice) {
        return std::vector<std::string>(std::size(kWindingColumns));
    }
    const calculator::WireChoice *w = &*winding->choice;
    // An absent optional becomes an empty cell, not the "нет, ..." wording used in the text.
    const auto text = [](const std::optional<double> &v) { return v ? mm(*v) : ""; };
    return {section(winding->section),
            mm(w->diameter),
            text(w->standardDiameter),
            w->awg ? calculator::awgName(*w->awg) : "",
            w->strands ? std::to_string(w->strands->count) : "",
            w->strands ? mm(w->strands->diameter) : "",
            w->strands ? mm(w->strands->area) : "",
            text(w->stripWidth)};
}

} // namespace

WindingWires chooseWires(const calculator::Windings &windings,
                         const calculator::WireOptions &options) {
    const double primary = windings.primarySection();
    const double secondary = windings.secondarySection();
    // Each winding keeps its exact section next to its choice, so the renderers can print the
    // section the wire was picked for.
    return {{primary, calculator::chooseWire(primary, options)},
            {secondary, calculator::chooseWire(secondary, options)}};
}

// Gives an empty string when neither winding has a wire.
std::string wireText(const WindingWires &wires, const calculator::WireOptions &options) {
    std::string text;
    if (wires.primary.choice) {
        text += windingText("I", wires.primary.section, *wires.primary.choice, options);
    }
    if (wires.secondary.choice) {
        text += windingText("II", wires.secondary.section, *wires.secondary.choice, options);
    }
    return text;
}

json wireJson(const WindingWires &wires) {
    return {{"primary", windingJson(wires.primary)}, {"secondary", windingJson(wires.secondary)}};
}

std::vector<std::string> wireColumns() {
    std::vector<std::string> columns;
    // The order must match wireFields: the primary suffixes first, then the secondary ones.
    for (const char *winding : {"primary", "secondary"}) {
        for (const char *column : kWindingColumns) {
            columns.push_back(std::string(winding) + column);
        }
    }
    return columns;
}

std::vector<std::string> wireFields(const std::optional<WindingWires> &wires) {
    // std::optional(wires->primary) wraps the winding for windingFields. With no wires, both
    // halves are blank and the row still has sixteen cells.
    std::vector<std::string> fields =
        windingFields(wires ? std::optional(wires->primary) : std::nullopt);
    const std::vector<std::string> secondary =
        windingFields(wires ? std::optional(wires->secondary) : std::nullopt);
    fields.insert(fields.end(), secondary.begin(), secondary.end());
    return fields;
}

} // namespace zolvan::cli
