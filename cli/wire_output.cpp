#include "cli/wire_output.h"

#include "calculator/core/number_text.h"
#include "calculator/core/wire_sizes.h"

#include <nlohmann/json.hpp>

namespace zolvan::cli {
namespace {

using nlohmann::json;

std::string mm(double value) {
    return calculator::numberToText(value);
}

std::string orNone(const std::optional<double> &value, const char *why) {
    return value ? mm(*value) : std::string("нет, ") + why;
}

std::string windingText(const char *name, const calculator::WireChoice &w,
                        const calculator::WireOptions &options) {
    std::string text = std::string("Провод ") + name + " обмотки:\n";
    text += "  диаметр круглого провода (мм): " + mm(w.diameter) + '\n';
    text += "  стандартный диаметр (мм): " + orNone(w.standardDiameter, "толще 5 мм") + '\n';
    text += "  калибр AWG: " + (w.awg ? calculator::awgName(*w.awg) : "нет, толще 4/0") + '\n';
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

json windingJson(const std::optional<calculator::WireChoice> &w) {
    if (!w) {
        return nullptr;
    }
    json strands = nullptr;
    if (w->strands) {
        strands = {{"count", w->strands->count},
                   {"diameter", w->strands->diameter},
                   {"area", w->strands->area}};
    }
    return {{"diameter", w->diameter},
            {"standardDiameter", optionalNumber(w->standardDiameter)},
            {"awg", w->awg ? json(*w->awg) : json(nullptr)},
            {"strands", strands},
            {"stripWidth", optionalNumber(w->stripWidth)}};
}

const char *const kWindingColumns[] = {"WireDiameter", "StandardDiameter", "Awg",
                                       "StrandCount",  "StrandDiameter",   "StrandArea",
                                       "StripWidth"};

std::vector<std::string> windingFields(const std::optional<calculator::WireChoice> &w) {
    if (!w) {
        return std::vector<std::string>(std::size(kWindingColumns));
    }
    const auto text = [](const std::optional<double> &v) { return v ? mm(*v) : ""; };
    return {mm(w->diameter),
            text(w->standardDiameter),
            w->awg ? calculator::awgName(*w->awg) : "",
            w->strands ? std::to_string(w->strands->count) : "",
            w->strands ? mm(w->strands->diameter) : "",
            w->strands ? mm(w->strands->area) : "",
            text(w->stripWidth)};
}

} // namespace

WindingWires chooseWires(const calculator::DesignResult &result,
                         const calculator::WireOptions &options) {
    return {calculator::chooseWire(result.primaryWireSection, options),
            calculator::chooseWire(result.secondaryWireSection, options)};
}

std::string wireText(const WindingWires &wires, const calculator::WireOptions &options) {
    std::string text;
    if (wires.primary) {
        text += windingText("I", *wires.primary, options);
    }
    if (wires.secondary) {
        text += windingText("II", *wires.secondary, options);
    }
    return text;
}

json wireJson(const WindingWires &wires) {
    return {{"primary", windingJson(wires.primary)}, {"secondary", windingJson(wires.secondary)}};
}

std::vector<std::string> wireColumns() {
    std::vector<std::string> columns;
    for (const char *winding : {"primary", "secondary"}) {
        for (const char *column : kWindingColumns) {
            columns.push_back(std::string(winding) + column);
        }
    }
    return columns;
}

std::vector<std::string> wireFields(const std::optional<WindingWires> &wires) {
    std::vector<std::string> fields = windingFields(wires ? wires->primary : std::nullopt);
    const std::vector<std::string> secondary =
        windingFields(wires ? wires->secondary : std::nullopt);
    fields.insert(fields.end(), secondary.begin(), secondary.end());
    return fields;
}

} // namespace zolvan::cli
