/*
 * Gives the core limit as a JSON object and as CSV fields, with coreColumns naming those fields in
 * the same order. Both renderers take an optional limit: an absent one becomes JSON null, or a row
 * of empty strings as wide as the columns.
 */
#include "cli/core_output.h"

#include <nlohmann/json.hpp>

namespace zolvan::cli {
namespace {

using nlohmann::json;

const char *limitedByName(calculator::CoreLimitBy by) {
    return by == calculator::CoreLimitBy::Window ? "window" : "section";
}

} // namespace

json coreJson(const std::optional<calculator::CoreLimit> &limit) {
    if (!limit) {
        return nullptr;
    }
    return {{"currentBySection", limit->bySection},
            {"currentByWindow", limit->byWindow ? json(*limit->byWindow) : json(nullptr)},
            {"limitedBy", limitedByName(limit->limitedBy)}};
}

std::vector<std::string> coreColumns() {
    return {"coreCurrentBySection", "coreCurrentByWindow", "coreLimitedBy"};
}

std::vector<std::string> coreFields(const std::optional<calculator::CoreLimit> &limit) {
    if (!limit) {
        // Sizing the row from coreColumns keeps every row of a sweep the same width when a design
        // has no limit.
        return std::vector<std::string>(coreColumns().size());
    }
    return {std::to_string(limit->bySection),
            limit->byWindow ? std::to_string(*limit->byWindow) : "",
            limitedByName(limit->limitedBy)};
}

} // namespace zolvan::cli
