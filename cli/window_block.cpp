/*
 * Reads --window, --window-diameter and --fill into WindowOptions, then checks whether the
 * design's windings fit that window. WindowBlock::kind registers the three options, the CSV
 * columns and read. read passes the given options and the design's core type to windowOptions, and
 * it yields no block when neither window is given. write hands the windings, the shape and the
 * fill limit to calculator::checkWindow, then renders the one result three ways: Russian text, a
 * JSON object, and CSV fields in the order of kind's columns.
 */
#include "cli/window_block.h"

#include "cli/number_fields.h"

#include <memory>
#include <variant>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// The value is bounded by calculator::kFillLimit. The "0,3" here only feeds the help text; when
// --fill is absent, the value used is the one WindowOptions already holds.
const OptionSpec kFill{
    .names = {"--fill"},
    .value = "K",
    .help = {"the share of the window bare copper may take,", "0,05 to 0,8 (default 0,3)"},
    .number = NumberRule{&calculator::kFillLimit, "", "0,3"}};

// WxH, the x also as X or ×.
calculator::RodWindow rodWindow(const std::string &text) {
    // Both sides are checked against the same kWindowSize range, and the first number is the
    // width.
    const auto [width, height] =
        millimetrePair("--window", text, "WIDTHxHEIGHT in millimetres (60x60)",
                       calculator::kWindowSize, calculator::kWindowSize);
    return {width, height};
}

std::string shapeText(const calculator::CoreWindow &shape) {
    if (const auto *rod = std::get_if<calculator::RodWindow>(&shape)) {
        return "Окно сердечника " + number(rod->width) + " × " + number(rod->height) + " мм";
    }
    return "Окно тора диаметром " + number(std::get<calculator::ToroidWindow>(shape).diameter) +
           " мм";
}

std::string checkText(const calculator::WindowCheck &check, const WindowOptions &options) {
    std::string text = shapeText(options.shape) + ", " + tenths(check.area) + " мм2:\n";
    text += "  площадь меди обмоток (мм2): " + tenths(check.copperArea) + '\n';
    // The limit is kept as a share, so 0,3 is printed ×100 as 30, on the same percent scale as the
    // fill beside it.
    text += "  заполнение окна (%): " + tenths(check.fill) + ", допустимо до " +
            number(check.fillLimit * 100) + '\n';
    text += "  наименьшее окно (мм2): " + whole(check.minimumArea) + '\n';
    text += "  наибольший ток сварки для этого окна (А): " + whole(check.maximumCurrent) + '\n';
    text += "  " + calculator::fitVerdict(check) + '\n';
    return text;
}

// The core type comes from the design's index, so a toroid design is steered to --window-diameter.
// When no window is given, no block is made.
std::unique_ptr<Block> read(const Given &given, const calculator::DesignInput &design) {
    const std::optional<WindowOptions> options =
        windowOptions(given, calculator::coreTypeOf(design.coreType.index));
    return options ? std::make_unique<WindowBlock>(*options) : nullptr;
}

} // namespace

std::optional<WindowOptions> windowOptions(const Given &given, calculator::CoreType coreType) {
    const std::optional<std::string> window = given.value("--window");
    const std::optional<std::string> diameter = given.value("--window-diameter");
    // The checks run in this order, so a clash between the two options and a stray --fill are
    // reported before a window that does not suit the core type.
    if (window && diameter) {
        throw UsageError("--window and --window-diameter exclude each other");
    }
    if (!window && !diameter) {
        if (given.has("--fill")) {
            throw UsageError("--fill needs --window or --window-diameter");
        }
        return std::nullopt;
    }
    const bool toroid = coreType == calculator::CoreType::Toroid;
    if (window && toroid) {
        throw UsageError("--window is a rod core's window; a toroid's is --window-diameter");
    }
    if (diameter && !toroid) {
        throw UsageError("--window-diameter is a toroid's window (--core-type toroid); a rod "
                         "core's is --window WxH");
    }
    WindowOptions options;
    if (window) {
        options.shape = rodWindow(*window);
    } else {
        options.shape = calculator::ToroidWindow{
            millimetres("--window-diameter", *diameter, *diameter, calculator::kWindowSize)};
    }
    // Without --fill, the fill limit already in WindowOptions stays.
    options.fillLimit = given.number(kFill).value_or(options.fillLimit);
    return options;
}

// The columns must stay in the same order as the fields that write returns.
BlockKind WindowBlock::kind() {
    return {
        .member = "window",
        .options =
            {
                {.names = {"--window"},
                 .value = "WxH",
                 .help = {"also whether both windings fit a rod core's window",
                          "W mm wide and H mm high (60x60): the copper's area,",
                          "the window's fill, the smallest window that would",
                          "do and the largest current that fits this one"}},
                {.names = {"--window-diameter"},
                 .value = "D",
                 .help = {"the same for a toroid's hole of D mm"}},
                kFill,
            },
        .columns = {"windowArea", "windowCopperArea", "windowFill", "windowFillLimit", "windowFits",
                    "windowMinimumArea", "windowMaximumCurrent"},
        .read = read,
    };
}

Written WindowBlock::write(const calculator::Windings &windings) const {
    const std::optional<calculator::WindowCheck> check =
        calculator::checkWindow(windings, options.shape, options.fillLimit);
    // When checkWindow gives nothing, an empty Written is returned, so this design gets no window
    // text, JSON or fields.
    if (!check) {
        return {};
    }
    // The JSON keeps the unrounded numbers. The text rounds the areas and the fill to tenths, and
    // the CSV writes the smallest window and the largest current as whole numbers.
    return {.text = checkText(*check, options),
            .json = {{"area", check->area},
                     {"copperArea", check->copperArea},
                     {"fill", check->fill},
                     {"fillLimit", check->fillLimit},
                     {"fits", check->fits},
                     {"minimumArea", check->minimumArea},
                     {"maximumCurrent", check->maximumCurrent}},
            .fields = {number(check->area), number(check->copperArea), number(check->fill),
                       number(check->fillLimit), check->fits ? "true" : "false",
                       whole(check->minimumArea), whole(check->maximumCurrent)}};
}

} // namespace zolvan::cli
