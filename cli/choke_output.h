// What --choke adds: the reactance and inductance a choke needs for each
// current of a range, for the table and JSON outputs.
#pragma once

#include "calculator/core/choke.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zolvan::cli {

struct ChokeOptions {
    // Nothing for auto: the design's own range.
    std::optional<calculator::CurrentRange> range;
};

// The rows for a completed design's windings; nothing where the windings
// have no open-circuit voltage or, for auto, no range.
std::optional<calculator::ChokeTable> chokeTable(const calculator::Windings &windings,
                                                 const ChokeOptions &options);

// Lines in Russian, U0 above the currents.
std::string chokeText(const calculator::ChokeTable &table);

// [{"current", "arcVoltage", "reactance", "inductance"}] with the voltage to
// 0,1 V, the reactance to 0,001 Ω and the inductance to 0,01 mH, both null
// where no choke gives the current; null without a table.
nlohmann::json chokeJson(const std::optional<calculator::ChokeTable> &table);

} // namespace zolvan::cli
