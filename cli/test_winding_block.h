// --test-winding: the turns a few test turns on the core call for, measured
// with its primary on the mains and the secondary open.
#pragma once

#include "calculator/core/test_winding.h"
#include "cli/block.h"

#include <cstdint>
#include <optional>

namespace zolvan::cli {

struct TestWindingOptions {
    std::int64_t turns = 0;
    double voltage = 0;                                     // V, on the test turns
    std::optional<double> mainsVoltage;                     // V, measured; nothing: the design's
    double saturation = *calculator::kSaturation.byDefault; // T
};

class TestWindingBlock : public Block {
public:
    explicit TestWindingBlock(const TestWindingOptions &options) : options(options) {}
    static BlockKind kind();
    Written write(const calculator::Windings &windings) const override;

    TestWindingOptions options;
};

} // namespace zolvan::cli
