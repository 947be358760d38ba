// --choke: the reactance and inductance a choke needs for each current of a
// range.
#pragma once

#include "calculator/core/choke.h"
#include "cli/block.h"

#include <optional>

namespace zolvan::cli {

struct ChokeOptions {
    // Nothing for auto: the design's own range.
    std::optional<calculator::CurrentRange> range;
};

class ChokeBlock : public Block {
public:
    explicit ChokeBlock(const ChokeOptions &options) : options(options) {}
    static BlockKind kind();
    Written write(const calculator::Windings &windings) const override;

    ChokeOptions options;
};

} // namespace zolvan::cli
