// --build: the windings as built (the mean turn, the wire to buy, the
// resistances and losses) and, with the core's size, its steel, the
// efficiency and the heat.
#pragma once

#include "calculator/core/winding_build.h"
#include "cli/block.h"
#include "cli/window_block.h"

#include <optional>

namespace zolvan::cli {

struct BuildOptions {
    std::optional<WindowOptions> window; // the window block's, as given
    // Typed; nothing for a rod core: the square leg of the design's section.
    std::optional<calculator::CoreSize> size;
    std::optional<double> turnLength;                     // mm; nothing: estimated from the window
    double reserve = *calculator::kReserve.byDefault;     // %
    double steelLoss = *calculator::kSteelLoss.byDefault; // W/kg at 1,5 T and 50 Hz
};

class BuildBlock : public Block {
public:
    explicit BuildBlock(const BuildOptions &options) : options(options) {}
    static BlockKind kind();
    Written write(const calculator::Windings &windings) const override;

    BuildOptions options;
};

} // namespace zolvan::cli
