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

win::ControlSpec label(const char *name, int id, TwipsRect rect, std::string text) {
    return {name, id, ControlKind::Label, rect, std::move(text), 0, -1, 0, 0, {}, kBoldFont, {}};
}

// Reports its clicks (SS_NOTIFY) and looks like a link.
win::ControlSpec link(const char *name, int id, TwipsRect rect, std::string text) {
    return {name, id,        ControlKind::Label, rect, std::move(text), SS_NOTIFY, -1, 0,
            0,    kLinkBlue, kLinkFont,          {}};
}

} // namespace

std::vector<win::ControlSpec> aboutBoxControls() {
    // name, id, kind, {left, top, width, height}, text, style, tab, frame, help, colour,
    // font, tooltip
    return {
        {"Image2",
         about::Image2,
         ControlKind::Image,
         {120, 120, 1515, 1335},
         "",
         0,
         -1,
         0,
         0,
         {},
         {},
         {}},
        {"Label1",
         about::Label1,
         ControlKind::Label,
         {1680, 120, 3255, 1335},
         aboutDescription(),
         SS_CENTER,
         -1,
         0,
         0,
         {},
         kDescriptionFont,
         {}},
        // The lower row first: made first, it lies above the taller row
        // that reaches into it and is not painted over.
        label("Label4", about::Label4, {120, 1800, 2895, 255}, "Или на мой сайт:"),
        link("Label5", about::Label5, {3240, 1800, 1695, 255}, kAboutSite),
        label("Label3", about::Label3, {120, 1560, 3015, 375}, "По всем вопросам пишите:"),
        link("Label2", about::Label2, {3240, 1560, 1455, 255}, kAboutEmail),
        {"Command1",
         about::Command1,
         ControlKind::Button,
         {1920, 2160, 1335, 375},
         "OK",
         BS_DEFPUSHBUTTON,
         0,
         0,
         0,
         {},
         kBoldFont,
         {}},
    };
}

} // namespace zolvan::calculator
