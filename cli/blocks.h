// Every block of zolvan-cli.
#pragma once

#include "cli/block.h"

#include <vector>

namespace zolvan::cli {

// In the order the text writes them, a sweep's columns follow and --help
// lists their options.
const std::vector<BlockKind> &blockKinds();

} // namespace zolvan::cli
