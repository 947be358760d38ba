#include "calculator/app/main_window_controls.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/wire_window_controls.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zolvan::calculator {
namespace {

using win::ControlKind;

constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr win::FontSpec kFrameFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET};

constexpr DWORD kInput = ES_RIGHT;
constexpr DWORD kResult = ES_READONLY | ES_RIGHT;
constexpr DWORD kResultLeft = ES_READONLY | ES_LEFT;

// The labels of the results come with the results, so both reports and the
// window name them alike.
std::string resultLabel(std::string_view field) {
    for (const auto &result : resultTexts(DesignResult{})) {
        if (field == result.field) {
            return result.label;
        }
    }
    throw std::logic_error("no result named " + std::string(field));
}

win::ControlSpec frame(const char *name, int id, TwipsRect rect, const char *text,
                       COLORREF colour) {
    return {name, id, ControlKind::GroupBox, rect, text, 0, -1, 0, 0, colour, kFrameFont, {}};
}

win::ControlSpec label(const char *name, int id, TwipsRect rect, std::string text, int frameId) {
    return {name, id, ControlKind::Label, rect, std::move(text), 0, -1, frameId, 0, {}, {}, {}};
}

win::ControlSpec result(const char *name, int id, TwipsRect rect, DWORD style, int tabPlace,
                        int frameId) {
    return {name, id, ControlKind::Edit, rect, "", style, tabPlace, frameId, 0, kRed, {}, {}};
}

} // namespace

std::vector<win::ControlSpec> mainWindowControls() {
    const DesignInput initial;
    // name, id, kind, {left, top, width, height}, text, style, tab, frame, help, colour,
    // font, tooltip
    return {
        frame("Frame2", Frame2, {120, 0, 7575, 1815}, "Ввод данных", kGreen),
        label("Label1", Label1, {240, 360, 2415, 375}, "Входное напряжение    (вольт)", Frame2),
        label("Label2", Label2, {240, 720, 2295, 255}, "Выходное напряжение (вольт)", Frame2),
        label("Label3", Label3, {240, 1080, 2895, 255}, "Максимальный ток сварки (А)", Frame2),
        label("Label5", Label5, {240, 1440, 3255, 255}, "Сечение сердечника трансф-тора (см2)",
              Frame2),
        {"Text4",
         Text4,
         ControlKind::Edit,
         {3480, 240, 600, 315},
         initial.mainsVoltage,
         kInput,
         0,
         0,
         1,
         {},
         {},
         {}},
        {"Text3",
         Text3,
         ControlKind::Edit,
         {3480, 600, 600, 315},
         initial.outputVoltage,
         kInput,
         1,
         0,
         2,
         {},
         {},
         {}},
        {"Text2",
         Text2,
         ControlKind::Edit,
         {3480, 960, 600, 315},
         initial.maxWeldCurrent,
         kInput,
         2,
         0,
         3,
         {},
         {},
         "Макс. ток сварки зависит от  диаметра электрода"},
        // Wider than designed (600), to the left, its right edge kept: a
        // suggested section such as "84,9366" needs 720 in the designed font.
        {"Text1",
         Text1,
         ControlKind::Edit,
         {3360, 1320, 720, 315},
         initial.coreSection,
         kInput,
         3,
         0,
         4,
         {},
         {},
         {}},
        label("Label6", Label6, {4200, 360, 1695, 255}, "Материал I обмотки", Frame2),
        label("Label7", Label7, {4200, 720, 1815, 375}, "Материал II обмотки", Frame2),
        label("Label12", Label12, {4200, 1080, 1575, 255}, "Тип сердечника", Frame2),
        label("Label13", Label13, {4200, 1440, 2775, 255}, "Макс. индукция сердечника  (Тл)",
              Frame2),
        {"Combo1",
         Combo1,
         ControlKind::DropDownCombo,
         {6000, 240, 1575, 315},
         "",
         0,
         4,
         0,
         0,
         {},
         {},
         {}},
        {"Combo2",
         Combo2,
         ControlKind::DropDownCombo,
         {6000, 600, 1575, 315},
         "",
         0,
         5,
         0,
         0,
         {},
         {},
         {}},
        {"Combo3",
         Combo3,
         ControlKind::DropDownCombo,
         {6000, 960, 1575, 315},
         "",
         0,
         6,
         0,
         5,
         {},
         {},
         {}},
        {"Text10",
         Text10,
         ControlKind::Edit,
         {6840, 1320, 735, 315},
         initial.maxInduction,
         ES_LEFT,
         7,
         Frame2,
         6,
         {},
         {},
         {}},
        frame("Frame1", Frame1, {120, 1800, 7575, 1935}, "Расчетные данные", kRed),
        label("Label4", Label4, {240, 2160, 3375, 255}, resultLabel("overallPower"), Frame1),
        label("Label10", Label10, {240, 2520, 2535, 255}, resultLabel("primaryTurns"), Frame1),
        label("Label11", Label11, {240, 2880, 2655, 255}, resultLabel("secondaryTurns"), Frame1),
        label("Label15", Label15, {240, 3240, 2655, 255}, resultLabel("primaryMaxCurrent"), Frame1),
        label("Label14", Label14, {4200, 2160, 2535, 255}, resultLabel("requiredPower"), Frame1),
        label("Label8", Label8, {4200, 2520, 2775, 255}, resultLabel("primaryWireSection"), Frame1),
        label("Label9", Label9, {4200, 2880, 2775, 255}, resultLabel("secondaryWireSection"),
              Frame1),
        result("Text5", Text5, {3480, 2040, 600, 315}, kResult, 10, 0),
        result("Text6", Text6, {3480, 2400, 600, 315}, kResult, 11, 0),
        result("Text7", Text7, {3480, 2760, 600, 315}, kResult, 12, 0),
        // Wider than designed (615), to the left, its right edge kept: seven
        // digits and a comma ("48,19277") need 795 in the designed font.
        result("Text12", Text12, {3300, 3120, 795, 285}, kResultLeft, 33, Frame1),
        result("Text11", Text11, {6960, 2040, 615, 285}, kResult, 31, Frame1),
        result("Text8", Text8, {6960, 2400, 600, 315}, kResult, 13, 0),
        result("Text9", Text9, {6960, 2760, 600, 315}, kResult, 14, 0),
        {"cndCalc",
         cndCalc,
         ControlKind::Button,
         {5160, 3240, 1095, 315},
         "Расcчитать",
         0,
         8,
         0,
         0,
         {},
         {},
         {}},
        {"cndExit",
         cndExit,
         ControlKind::Button,
         {6480, 3240, 1095, 315},
         "Выход",
         0,
         9,
         0,
         0,
         {},
         {},
         {}},
    };
}

int inputBoxId(InputBox box) {
    switch (box) {
    case InputBox::MainsVoltage:
        return Text4;
    case InputBox::OutputVoltage:
        return Text3;
    case InputBox::MaxWeldCurrent:
        return Text2;
    case InputBox::CoreSection:
        return Text1;
    case InputBox::MaxInduction:
        return Text10;
    }
    throw std::logic_error("unknown input box");
}

int resultBoxId(std::string_view field) {
    static constexpr std::pair<std::string_view, int> kBoxes[] = {
        {"overallPower", Text5},       {"requiredPower", Text11},
        {"primaryTurns", Text6},       {"secondaryTurns", Text7},
        {"primaryWireSection", Text8}, {"secondaryWireSection", Text9},
        {"primaryMaxCurrent", Text12}};
    const auto it = std::find_if(std::begin(kBoxes), std::end(kBoxes),
                                 [&](const auto &box) { return box.first == field; });
    if (it == std::end(kBoxes)) {
        throw std::logic_error("no box for the result " + std::string(field));
    }
    return it->second;
}

int menuHelpContext(unsigned item, bool popup) {
    constexpr int kFileMenuHelp = 7;
    constexpr int kHelpMenuHelp = 8;
    if (popup) {
        // "Файл", "Сервис", "Помощь".
        constexpr int kMenus[] = {kFileMenuHelp, kWireHelpContext, kHelpMenuHelp};
        return item < std::size(kMenus) ? kMenus[item] : 0;
    }
    switch (item) {
    case MSwire:
        return kWireHelpContext;
    case MFsave:
    case MFprint:
        return kFileMenuHelp;
    case MFexit:
        return 6;
    case MHelpHTML:
    case MHabout:
        return kHelpMenuHelp;
    default:
        return 0;
    }
}

} // namespace zolvan::calculator
