// What --core adds: the largest welding current the typed core takes by its
// section and, with a window, by the window, for the JSON and CSV outputs;
// the table says it with coreLimitText, as the window "Провод и окно" does.
#pragma once

#include "calculator/core/core_limit.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zolvan::cli {

// {"currentBySection", "currentByWindow" (null without a window),
// "limitedBy": "section" or "window"}; null without a limit.
nlohmann::json coreJson(const std::optional<calculator::CoreLimit> &limit);

// Columns of a sweep; the fields are empty where there is no limit, and the
// window's without a window.
std::vector<std::string> coreColumns();
std::vector<std::string> coreFields(const std::optional<calculator::CoreLimit> &limit);

} // namespace zolvan::cli
