/*
 * Makes the list of block kinds once, on the first call, and hands the same list to every caller.
 */
#include "cli/blocks.h"

#include "cli/build_block.h"
#include "cli/choke_block.h"
#include "cli/core_block.h"
#include "cli/duty_block.h"
#include "cli/tap_block.h"
#include "cli/test_winding_block.h"
#include "cli/window_block.h"
#include "cli/wire_block.h"

namespace zolvan::cli {

const std::vector<BlockKind> &blockKinds() {
    // A function-local static is built on first use, so each kind() runs once; the order of
    // entries sets the output order.
    static const std::vector<BlockKind> kinds = {
        WireBlock::kind(), WindowBlock::kind(),      DutyBlock::kind(),  BuildBlock::kind(),
        TapBlock::kind(),  TestWindingBlock::kind(), ChokeBlock::kind(), CoreBlock::kind(),
    };
    return kinds;
}

} // namespace zolvan::cli
