// --core: the largest welding current the typed core takes by its section
// and, with a window, by the window, said as the window "Провод и окно"
// says it.
#pragma once

#include "cli/block.h"
#include "cli/window_block.h"

#include <optional>

namespace zolvan::cli {

class CoreBlock : public Block {
public:
    explicit CoreBlock(const std::optional<WindowOptions> &window) : window(window) {}
    static BlockKind kind();
    Written write(const calculator::Windings &windings) const override;

    std::optional<WindowOptions> window; // the window it is judged with, if any
};

} // namespace zolvan::cli
