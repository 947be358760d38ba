#include "calculator/app/about_box_controls.h"

#include "calculator/app/control_ids.h"
#include "calculator/core/about_text.h"

namespace zolvan::calculator {
namespace {

using win::ControlKind;

constexpr COLORREF kLinkBlue = RGB(0, 0, 255);
constexpr win::FontSpec kDescriptionFont{"Arial", 900, false, RUSSIAN_CHARSET};
constexpr win::FontSpec kBoldFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET};
constexpr win::FontSpec kLinkFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET, true};

} // namespace

std::vector<win::ControlSpec> aboutBoxControls() {
    // One row a control, kept compact: clang-format would give every field a line.
    // clang-format off
    return {
        {.name = "Image2", .id = about::Picture, .kind = ControlKind::Image,
         .rect = {120, 120, 1515, 1335}},
        {.name = "Label1", .id = about::Description, .rect = {1680, 120, 3255, 1335},
         .text = aboutDescription(), .style = SS_CENTER, .font = kDescriptionFont},
        // The lower row first: made first, it lies above the taller row
        // that reaches into it and is not painted over.
        {.name = "Label4", .id = about::SiteHeading, .rect = {120, 1800, 2895, 255},
         .text = "Или на мой сайт:", .font = kBoldFont},
        // The links report their clicks (SS_NOTIFY) and look like links.
        {.name = "Label5", .id = about::Site, .rect = {3240, 1800, 1695, 255},
         .text = kAboutSite, .style = SS_NOTIFY, .textColour = kLinkBlue,
         .font = kLinkFont},
        {.name = "Label3", .id = about::EmailHeading, .rect = {120, 1560, 3015, 375},
         .text = "По всем вопросам пишите:", .font = kBoldFont},
        {.name = "Label2", .id = about::Email, .rect = {3240, 1560, 1455, 255},
         .text = kAboutEmail, .style = SS_NOTIFY, .textColour = kLinkBlue,
         .font = kLinkFont},
        {.name = "Command1", .id = about::Ok, .kind = ControlKind::Button,
         .rect = {1920, 2160, 1335, 375}, .text = "OK", .style = BS_DEFPUSHBUTTON, .tabPlace = 0,
         .font = kBoldFont},
    };
    // clang-format on
}

} // namespace zolvan::calculator
