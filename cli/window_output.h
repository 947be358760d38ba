// What --window and --window-diameter add: whether both windings fit the
// core's window, for the table, JSON and CSV outputs.
#pragma once

#include "calculator/core/window_check.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zolvan::cli {

struct WindowOptions {
    calculator::CoreWindow shape;
    double fillLimit = *calculator::kFillLimit.byDefault;
};

// Lines in Russian.
std::string windowText(const calculator::WindowCheck &check, const WindowOptions &options);

// {"area", "copperArea", "fill", "fillLimit", "fits", "minimumArea",
// "maximumCurrent"} with JSON numbers; null without a check.
nlohmann::json windowJson(const std::optional<calculator::WindowCheck> &check);

// Columns of a sweep; the fields are empty where there is no check.
std::vector<std::string> windowColumns();
std::vector<std::string> windowFields(const std::optional<calculator::WindowCheck> &check);

} // namespace zolvan::cli
