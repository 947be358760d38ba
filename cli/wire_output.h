// What --wire adds: which wire to buy for each winding, for the table, JSON
// and CSV outputs.
#pragma once

#include "calculator/core/windings.h"
#include "calculator/core/wire_choice.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zolvan::cli {

// Empty for a winding whose section is 0 or less.
struct WindingWire {
    double section = 0; // mm2, exact
    std::optional<calculator::WireChoice> choice;
};
struct WindingWires {
    WindingWire primary;
    WindingWire secondary;
};

// From each winding's exact section, not the whole mm2 of the results.
WindingWires chooseWires(const calculator::Windings &windings,
                         const calculator::WireOptions &options);

// Lines in Russian, one block for each winding that has a wire.
std::string wireText(const WindingWires &wires, const calculator::WireOptions &options);

// {"primary": {...} or null, "secondary": ...} with JSON numbers.
nlohmann::json wireJson(const WindingWires &wires);

// Columns of a sweep; the fields are empty where there is no wire.
std::vector<std::string> wireColumns();
std::vector<std::string> wireFields(const std::optional<WindingWires> &wires);

} // namespace zolvan::cli
