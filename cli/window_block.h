// --window and --window-diameter: whether both windings fit the core's
// window.
#pragma once

#include "calculator/core/window_check.h"
#include "cli/block.h"

#include <optional>

namespace zolvan::cli {

struct WindowOptions {
    calculator::CoreWindow shape;
    double fillLimit = *calculator::kFillLimit.byDefault;
};

// The window given, of the core's kind: a rod core's by its sides, a
// toroid's by its hole; nothing without one.
std::optional<WindowOptions> windowOptions(const Given &given, calculator::CoreType coreType);

class WindowBlock : public Block {
public:
    explicit WindowBlock(const WindowOptions &options) : options(options) {}
    static BlockKind kind();
    Written write(const calculator::Windings &windings) const override;

    WindowOptions options;
};

} // namespace zolvan::cli
