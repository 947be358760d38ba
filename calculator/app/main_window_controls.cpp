/*
 * Describes the main window as a table of control specs: position, kind, text, style, tab place,
 * frame and help context for each control. The result labels come from the result rows, so the
 * window and other users of those rows name results alike. The same file maps the model's input
 * boxes and result fields to control ids, throwing `std::logic_error` when a value has no box. It
 * also gives the help context of each menu and menu item for the main window's F1 handling.
 */
#include "calculator/app/main_window_controls.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/regulation_window_controls.h"
#include "calculator/app/winding_window_controls.h"
#include "calculator/app/wire_window_controls.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zolvan::calculator {
namespace {

using win::ControlKind;
namespace m = main_window;

// The input frame's caption is drawn in green and the result frame and result values in red.
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr win::FontSpec kFrameFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET};

// Input boxes are right-aligned and editable; result boxes are read-only, and one of them is
// left-aligned.
constexpr DWORD kInput = ES_RIGHT;
constexpr DWORD kResult = ES_READONLY | ES_RIGHT;
constexpr DWORD kResultLeft = ES_READONLY | ES_LEFT;

// The labels of the results come with the results, so both the CLI and the
// window name them alike.
const char *resultLabel(ResultField field) {
    return resultRow(field).label;
}

} // namespace

// Input boxes start with the texts of a default `DesignInput`, so the window opens with the same
// values the model starts from. The tab places put the five input boxes first (0-3 and 7), the
// three lists (4-6) between them, then Calculate and Exit (8, 9), and the result boxes last (10
// and up). Only the input boxes and the core type list carry a help context, 1 to 6.
std::vector<win::ControlSpec> mainWindowControls() {
    const DesignInput initial;
    // One row a control, kept compact: clang-format would give every field a line.
    // clang-format off
    return {
        {.name = "Frame2", .id = m::InputFrame, .kind = ControlKind::GroupBox,
         .rect = {120, 0, 7575, 1815}, .text = "Ввод данных", .textColour = kGreen,
         .font = kFrameFont},
        {.name = "Label1", .id = m::MainsVoltageLabel, .rect = {240, 360, 2415, 375},
         .text = "Входное напряжение    (вольт)", .frameId = m::InputFrame},
        {.name = "Label2", .id = m::OutputVoltageLabel, .rect = {240, 720, 2295, 255},
         .text = "Выходное напряжение (вольт)", .frameId = m::InputFrame},
        {.name = "Label3", .id = m::MaxWeldCurrentLabel, .rect = {240, 1080, 2895, 255},
         .text = "Максимальный ток сварки (А)", .frameId = m::InputFrame},
        {.name = "Label5", .id = m::CoreSectionLabel, .rect = {240, 1440, 3255, 255},
         .text = "Сечение сердечника трансф-тора (см2)", .frameId = m::InputFrame},
        {.name = "Text4", .id = m::MainsVoltage, .kind = ControlKind::Edit,
         .rect = {3480, 240, 600, 315}, .text = initial.mainsVoltage, .style = kInput,
         .tabPlace = 0, .helpContext = 1},
        {.name = "Text3", .id = m::OutputVoltage, .kind = ControlKind::Edit,
         .rect = {3480, 600, 600, 315}, .text = initial.outputVoltage, .style = kInput,
         .tabPlace = 1, .helpContext = 2},
        {.name = "Text2", .id = m::MaxWeldCurrent, .kind = ControlKind::Edit,
         .rect = {3480, 960, 600, 315}, .text = initial.maxWeldCurrent, .style = kInput,
         .tabPlace = 2, .helpContext = 3,
         .tooltip = "Макс. ток сварки зависит от  диаметра электрода"},
        // Wider than designed (600), to the left, its right edge kept: a
        // suggested section such as "84,9366" needs 720 in the designed font.
        {.name = "Text1", .id = m::CoreSection, .kind = ControlKind::Edit,
         .rect = {3360, 1320, 720, 315}, .text = initial.coreSection, .style = kInput,
         .tabPlace = 3, .helpContext = 4},
        {.name = "Label6", .id = m::PrimaryMaterialLabel, .rect = {4200, 360, 1695, 255},
         .text = "Материал I обмотки", .frameId = m::InputFrame},
        {.name = "Label7", .id = m::SecondaryMaterialLabel, .rect = {4200, 720, 1815, 375},
         .text = "Материал II обмотки", .frameId = m::InputFrame},
        {.name = "Label12", .id = m::CoreTypeLabel, .rect = {4200, 1080, 1575, 255},
         .text = "Тип сердечника", .frameId = m::InputFrame},
        {.name = "Label13", .id = m::MaxInductionLabel, .rect = {4200, 1440, 2775, 255},
         .text = "Макс. индукция сердечника  (Тл)", .frameId = m::InputFrame},
        {.name = "Combo1", .id = m::PrimaryMaterial, .kind = ControlKind::DropDownCombo,
         .rect = {6000, 240, 1575, 315}, .tabPlace = 4},
        {.name = "Combo2", .id = m::SecondaryMaterial, .kind = ControlKind::DropDownCombo,
         .rect = {6000, 600, 1575, 315}, .tabPlace = 5},
        {.name = "Combo3", .id = m::CoreType, .kind = ControlKind::DropDownCombo,
         .rect = {6000, 960, 1575, 315}, .tabPlace = 6, .helpContext = 5},
        {.name = "Text10", .id = m::MaxInduction, .kind = ControlKind::Edit,
         .rect = {6840, 1320, 735, 315}, .text = initial.maxInduction, .style = ES_LEFT,
         .tabPlace = 7, .frameId = m::InputFrame, .helpContext = 6},
        {.name = "Frame1", .id = m::ResultFrame, .kind = ControlKind::GroupBox,
         .rect = {120, 1800, 7575, 1935}, .text = "Расчетные данные", .textColour = kRed,
         .font = kFrameFont},
        {.name = "Label4", .id = m::OverallPowerLabel, .rect = {240, 2160, 3375, 255},
         .text = resultLabel(&DesignResult::overallPower), .frameId = m::ResultFrame},
        {.name = "Label10", .id = m::PrimaryTurnsLabel, .rect = {240, 2520, 2535, 255},
         .text = resultLabel(&DesignResult::primaryTurns), .frameId = m::ResultFrame},
        {.name = "Label11", .id = m::SecondaryTurnsLabel, .rect = {240, 2880, 2655, 255},
         .text = resultLabel(&DesignResult::secondaryTurns), .frameId = m::ResultFrame},
        {.name = "Label15", .id = m::PrimaryMaxCurrentLabel, .rect = {240, 3240, 2655, 255},
         .text = resultLabel(&DesignResult::primaryMaxCurrent), .frameId = m::ResultFrame},
        {.name = "Label14", .id = m::RequiredPowerLabel, .rect = {4200, 2160, 2535, 255},
         .text = resultLabel(&DesignResult::requiredPower), .frameId = m::ResultFrame},
        {.name = "Label8", .id = m::PrimaryWireSectionLabel, .rect = {4200, 2520, 2775, 255},
         .text = resultLabel(&DesignResult::primaryWireSection), .frameId = m::ResultFrame},
        {.name = "Label9", .id = m::SecondaryWireSectionLabel, .rect = {4200, 2880, 2775, 255},
         .text = resultLabel(&DesignResult::secondaryWireSection), .frameId = m::ResultFrame},
        {.name = "Text5", .id = m::OverallPower, .kind = ControlKind::Edit,
         .rect = {3480, 2040, 600, 315}, .style = kResult, .tabPlace = 10, .textColour = kRed},
        {.name = "Text6", .id = m::PrimaryTurns, .kind = ControlKind::Edit,
         .rect = {3480, 2400, 600, 315}, .style = kResult, .tabPlace = 11, .textColour = kRed},
        {.name = "Text7", .id = m::SecondaryTurns, .kind = ControlKind::Edit,
         .rect = {3480, 2760, 600, 315}, .style = kResult, .tabPlace = 12, .textColour = kRed},
        // Wider than designed (615), to the left, its right edge kept: seven
        // digits and a comma ("48,19277") need 795 in the designed font.
        {.name = "Text12", .id = m::PrimaryMaxCurrent, .kind = ControlKind::Edit,
         .rect = {3300, 3120, 795, 285}, .style = kResultLeft, .tabPlace = 33,
         .frameId = m::ResultFrame, .textColour = kRed},
        {.name = "Text11", .id = m::RequiredPower, .kind = ControlKind::Edit,
         .rect = {6960, 2040, 615, 285}, .style = kResult, .tabPlace = 31,
         .frameId = m::ResultFrame, .textColour = kRed},
        {.name = "Text8", .id = m::PrimaryWireSection, .kind = ControlKind::Edit,
         .rect = {6960, 2400, 600, 315}, .style = kResult, .tabPlace = 13, .textColour = kRed},
        {.name = "Text9", .id = m::SecondaryWireSection, .kind = ControlKind::Edit,
         .rect = {6960, 2760, 600, 315}, .style = kResult, .tabPlace = 14, .textColour = kRed},
        {.name = "cndCalc", .id = m::Calculate, .kind = ControlKind::Button,
         .rect = {5160, 3240, 1095, 315}, .text = "Расcчитать", .tabPlace = 8},
        {.name = "cndExit", .id = m::Exit, .kind = ControlKind::Button,
         .rect = {6480, 3240, 1095, 315}, .text = "Выход", .tabPlace = 9},
    };
    // clang-format on
}

int inputBoxId(InputBox box) {
    switch (box) {
    case InputBox::MainsVoltage:
        return m::MainsVoltage;
    case InputBox::OutputVoltage:
        return m::OutputVoltage;
    case InputBox::MaxWeldCurrent:
        return m::MaxWeldCurrent;
    case InputBox::CoreSection:
        return m::CoreSection;
    case InputBox::MaxInduction:
        return m::MaxInduction;
    }
    // Reached only by a value outside the five cases.
    throw std::logic_error("unknown input box");
}

int resultBoxId(ResultField field) {
    // Seven results, each with its own box; a field missing here makes `showModel` throw instead
    // of writing to the wrong box.
    static constexpr std::pair<ResultField, int> kBoxes[] = {
        {&DesignResult::overallPower, m::OverallPower},
        {&DesignResult::requiredPower, m::RequiredPower},
        {&DesignResult::primaryTurns, m::PrimaryTurns},
        {&DesignResult::secondaryTurns, m::SecondaryTurns},
        {&DesignResult::primaryWireSection, m::PrimaryWireSection},
        {&DesignResult::secondaryWireSection, m::SecondaryWireSection},
        {&DesignResult::primaryMaxCurrent, m::PrimaryMaxCurrent}};
    // A linear search compares the member pointers; with seven entries, order does not matter.
    const auto it = std::find_if(std::begin(kBoxes), std::end(kBoxes),
                                 [&](const auto &box) { return box.first == field; });
    if (it == std::end(kBoxes)) {
        throw std::logic_error("a result without a box in the main window");
    }
    return it->second;
}

int menuHelpContext(unsigned item, bool popup) {
    constexpr int kFileMenuHelp = 7;
    constexpr int kHelpMenuHelp = 8;
    // The popups carry no command ids, so their help is chosen by position in the bar: index 0
    // gives 7, 1 gives the wire window's topic, 2 gives 8, and any other index gives 0.
    if (popup) {
        // "Файл", "Сервис", "Помощь".
        constexpr int kMenus[] = {kFileMenuHelp, kWireHelpContext, kHelpMenuHelp};
        return item < std::size(kMenus) ? kMenus[item] : 0;
    }
    // The Service items share their design windows' topics, so F1 on an item opens the page of the
    // window it opens. Any id not listed, including 0 for a separator, gives 0, the first page.
    switch (item) {
    case MSwire:
        return kWireHelpContext;
    case MSregulation:
        return kRegulationHelpContext;
    case MSwinding:
        return kWindingHelpContext;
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
