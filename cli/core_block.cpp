/*
 * Makes --core a block that reports the largest welding current the core takes by its section and,
 * when window options were read, by its window. read builds the block only when --core is given,
 * reading window options for the design's core type. write checks the window first, hands that
 * check to coreLimit, and writes one text line, a JSON object and three fields in kind()'s column
 * order.
 */
#include "cli/core_block.h"

#include "calculator/core/core_limit.h"

#include <memory>

namespace zolvan::cli {
namespace {

using nlohmann::json;

const char *limitedByName(calculator::CoreLimitBy by) {
    return by == calculator::CoreLimitBy::Window ? "window" : "section";
}

// --core is one of the design's inputs; given, it switches this block on.
std::unique_ptr<Block> read(const Given &given, const calculator::DesignInput &design) {
    if (!given.has("--core")) {
        return nullptr;
    }
    return std::make_unique<CoreBlock>(
        windowOptions(given, calculator::coreTypeOf(design.coreType.index)));
}

} // namespace

// There are no options of its own, because --core is a design option. The columns are not empty,
// so parseOptions lets this block run in a CSV sweep.
BlockKind CoreBlock::kind() {
    return {
        .member = "core",
        .options = {},
        .columns = {"coreCurrentBySection", "coreCurrentByWindow", "coreLimitedBy"},
        .read = read,
    };
}

Written CoreBlock::write(const calculator::Windings &windings) const {
    const std::optional<calculator::WindowCheck> check =
        window ? calculator::checkWindow(windings, window->shape, window->fillLimit) : std::nullopt;
    const std::optional<calculator::CoreLimit> limit = calculator::coreLimit(windings, check);
    // Without a limit the block writes nothing: empty text, JSON and fields.
    if (!limit) {
        return {};
    }
    return {.text = calculator::coreLimitText(*limit) + '\n',
            .json = {{"currentBySection", limit->bySection},
                     {"currentByWindow", limit->byWindow ? json(*limit->byWindow) : json(nullptr)},
                     {"limitedBy", limitedByName(limit->limitedBy)}},
            .fields = {std::to_string(limit->bySection),
                       limit->byWindow ? std::to_string(*limit->byWindow) : "",
                       limitedByName(limit->limitedBy)}};
}

} // namespace zolvan::cli
