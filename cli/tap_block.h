// --taps: each tap's open-circuit voltage and induction with their warnings.
#pragma once

#include "calculator/core/primary_taps.h"
#include "cli/block.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zolvan::cli {

struct TapOptions {
    // Nothing for auto: the taps the core proposes.
    std::optional<std::vector<std::int64_t>> turns;
    double saturation = *calculator::kSaturation.byDefault; // T
};

// --saturation, listed with the taps: the limit both the taps and the test
// winding warn above.
const OptionSpec &saturationOption();
// The limit given, or its default.
double saturationLimit(const Given &given);

class TapBlock : public Block {
public:
    explicit TapBlock(const TapOptions &options) : options(options) {}
    static BlockKind kind();
    Written write(const calculator::Windings &windings) const override;

    TapOptions options;
};

} // namespace zolvan::cli
