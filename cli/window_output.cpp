/*
 * Turns one window check into Russian text lines, a JSON object and a row of sweep fields.
 * windowText needs both the check and the options, because only the options know the window's
 * shape. windowJson and windowFields take an optional check and give null or blank cells without
 * one. windowColumns and windowFields must list the same seven values in the same order.
 */
#include "cli/window_output.h"

#include "cli/number_fields.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// Any alternative other than RodWindow is read as a ToroidWindow, so a rod window prints its two
// sides and a toroid window prints only its diameter.
std::string shapeText(const calculator::CoreWindow &shape) {
    if (const auto *rod = std::get_if<calculator::RodWindow>(&shape)) {
        return "Окно сердечника " + number(rod->width) + " × " + number(rod->height) + " мм";
    }
    return "Окно тора диаметром " + number(std::get<calculator::ToroidWindow>(shape).diameter) +
           " мм";
}

} // namespace

std::string windowText(const calculator::WindowCheck &check, const WindowOptions &options) {
    std::string text = shapeText(options.shape) + ", " + tenths(check.area) + " мм2:\n";
    text += "  площадь меди обмоток (мм2): " + tenths(check.copperArea) + '\n';
    // The limit is a fraction scaled by 100, while the fill is printed unscaled: a limit held as
    // 0.4 prints as 40 next to the fill percentage.
    text += "  заполнение окна (%): " + tenths(check.fill) + ", допустимо до " +
            number(check.fillLimit * 100) + '\n';
    text += "  наименьшее окно (мм2): " + whole(check.minimumArea) + '\n';
    text += "  наибольший ток сварки для этого окна (А): " + whole(check.maximumCurrent) + '\n';
    text += "  " + calculator::fitVerdict(check) + '\n';
    return text;
}

json windowJson(const std::optional<calculator::WindowCheck> &check) {
    if (!check) {
        return nullptr;
    }
    return {{"area", check->area},
            {"copperArea", check->copperArea},
            {"fill", check->fill},
            {"fillLimit", check->fillLimit},
            {"fits", check->fits},
            {"minimumArea", check->minimumArea},
            {"maximumCurrent", check->maximumCurrent}};
}

std::vector<std::string> windowColumns() {
    return {"windowArea", "windowCopperArea",  "windowFill",          "windowFillLimit",
            "windowFits", "windowMinimumArea", "windowMaximumCurrent"};
}

std::vector<std::string> windowFields(const std::optional<calculator::WindowCheck> &check) {
    if (!check) {
        // A blank cell for each column keeps a sweep row as wide as its header when no window was
        // given.
        return std::vector<std::string>(windowColumns().size());
    }
    // The order follows windowColumns. The two bounds go through whole() rather than number(), and
    // fits becomes the literal text true or false.
    return {number(check->area),         number(check->copperArea),      number(check->fill),
            number(check->fillLimit),    check->fits ? "true" : "false", whole(check->minimumArea),
            whole(check->maximumCurrent)};
}

} // namespace zolvan::cli
