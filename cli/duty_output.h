// What --duty and the density options add: how long one may weld at the
// rating given, for the table, JSON and CSV outputs.
#pragma once

#include "calculator/core/duty_figures.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zolvan::cli {

// Lines in Russian.
std::string dutyText(const calculator::DutyFigures &figures);

// {"duty", "density": {"primary", "secondary"}, "continuousCurrent",
// "currentAt60", "minutesInTen", "equivalentPower"} with JSON numbers; null
// without figures.
nlohmann::json dutyJson(const std::optional<calculator::DutyFigures> &figures);

// Columns of a sweep; the fields are empty where there are no figures.
std::vector<std::string> dutyColumns();
std::vector<std::string> dutyFields(const std::optional<calculator::DutyFigures> &figures);

} // namespace zolvan::cli
