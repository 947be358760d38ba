// What --taps adds: each tap's open-circuit voltage and induction with their
// warnings, for the table and JSON outputs.
#pragma once

#include "calculator/core/primary_taps.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zolvan::cli {

struct TapOptions {
    // Nothing for auto: the taps the core proposes.
    std::optional<std::vector<std::int64_t>> turns;
    double saturation = *calculator::kSaturation.byDefault; // T
};

// The rows for a completed design's windings; nothing where the windings
// have none.
std::optional<std::vector<calculator::TapRow>> tapTable(const calculator::Windings &windings,
                                                        const TapOptions &options);

// Lines in Russian, the full winding's first.
std::string tapText(const std::vector<calculator::TapRow> &rows, const TapOptions &options);

// [{"turns", "openCircuitVoltage", "induction", "warnings"}] with the voltage
// to 0,1 V and the induction to 0,01 T, null outside the winding; null
// without rows.
nlohmann::json tapJson(const std::optional<std::vector<calculator::TapRow>> &rows);

} // namespace zolvan::cli
