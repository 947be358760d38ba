// --wire: which wire to buy for each winding.
#pragma once

#include "calculator/core/wire_choice.h"
#include "cli/block.h"

namespace zolvan::cli {

class WireBlock : public Block {
public:
    explicit WireBlock(const calculator::WireOptions &options) : options(options) {}
    static BlockKind kind();
    Written write(const calculator::Windings &windings) const override;

    calculator::WireOptions options;
};

} // namespace zolvan::cli
