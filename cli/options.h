#pragma once

#include "calculator/core/calculation.h"
#include "cli/block.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zolvan::cli {

enum class Answers { Ask, Yes, No };

struct Sweep {
    long long start = 0;
    long long stop = 0;
    long long step = 1;
    std::vector<long long> currents() const;
};

// A block the options switch on.
struct ActiveBlock {
    const BlockKind *kind;
    std::unique_ptr<Block> block;
};

struct Options {
    calculator::DesignInput input;
    std::optional<Sweep> sweep;      // set when --current is start:stop:step
    std::vector<ActiveBlock> blocks; // in the order of blockKinds()
    Answers answers = Answers::Ask;
    bool json = false;
    bool csv = false;
    bool help = false;

    // The block of that type, if its options switch it on.
    template <class B> const B *find() const {
        for (const ActiveBlock &active : blocks) {
            if (const auto *block = dynamic_cast<const B *>(active.block.get())) {
                return block;
            }
        }
        return nullptr;
    }
};

Options parseOptions(const std::vector<std::string> &args);

// What --help writes: the design's options, every block's and the run's.
std::string usageText();

} // namespace zolvan::cli
