/*
 * Describes the wire window's controls as one table of specs, and ties its boxes to the typed
 * inputs and to the computed view. wireWindowControls builds every row for both core types, then
 * drops the rows the given core lacks. wireInputBoxes names the editable boxes and the TypedInputs
 * field each one reads and writes. wireWindowTexts maps each result box to its string in a
 * WireWindowView, and WireWindow's show sets those texts and owner-draws the Picture control. The
 * legend captions use the painter's own colour constants, so they match the picture.
 */
#include "calculator/app/wire_window_controls.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/window_picture_paint.h"
#include "calculator/core/window_check.h"

namespace zolvan::calculator {
namespace {

using win::ControlKind;
using win::ControlSpec;

// The text colour of every read-only result box.
constexpr COLORREF kRed = RGB(255, 0, 0);
// Bold caption fonts for the three group frames and, smaller, for the verdict.
constexpr win::FontSpec kFrameFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET};
constexpr win::FontSpec kVerdictFont{"MS Sans Serif", 825, true, RUSSIAN_CHARSET};

// Boxes the user types into are right-aligned, like the numbers in the results.
constexpr DWORD kInput = ES_RIGHT;
// Result boxes are right-aligned and cannot be typed into.
constexpr DWORD kResult = ES_READONLY | ES_RIGHT;
// Every box and the Close button open the same help context as the window.
constexpr int kHelp = kWireHelpContext;

// A rod core's window has a width and a height, a toroid's an inner
// diameter: the table holds both, and the boxes the core does not have leave it.
bool otherCoresBox(int id, bool toroid) {
    // A toroid loses the four width and height rows.
    if (toroid) {
        return id == wire::WindowWidthLabel || id == wire::WindowWidth ||
               id == wire::WindowHeightLabel || id == wire::WindowHeight;
    }
    // A rod core loses only the diameter's label and box.
    return id == wire::WindowDiameterLabel || id == wire::WindowDiameter;
}

} // namespace

// Each rect is {left, top, width, height}. A label sits 60 below its box and is 60 shorter, so
// their bottoms meet: 300 + 255 = 555 = 240 + 315. Rows step 360 down each frame. The two winding
// columns start at 3480 and 5160, 1455 wide, under their column labels at the same lefts. The
// width and diameter rows share one place and tab place 2, because erase_if keeps only one of
// them.
std::vector<ControlSpec> wireWindowControls(CoreType coreType) {
    // Default-constructed inputs give each input box its starting text; result boxes start empty
    // and get their text from wireWindowTexts when the window shows.
    const TypedInputs initial;
    const bool toroid = coreType == CoreType::Toroid;
    // Without the height the fill limit moves up a row, and the tab places
    // after it one place.
    const int fillLimitTop = toroid ? 4200 : 4560;
    // Tab places run without a gap. A rod gets 0 MaxStrand, 1 StripThickness, 2 WindowWidth, 3
    // WindowHeight, 4 FillLimit, 5 Duty, 6 CopperDensity, 7 AluminiumDensity and 8 Close. A toroid
    // gets 2 WindowDiameter, 3 FillLimit, 4 Duty and so on to 7 Close. Labels, frames and result
    // boxes take no tab place.
    const int tabAfterWindow = toroid ? 4 : 5;
    // One row a control, kept compact: clang-format would give every field a line.
    // clang-format off
    std::vector<ControlSpec> rows = {
        {.name = "FrameWire", .id = wire::FrameWire, .kind = ControlKind::GroupBox,
         .rect = {120, 0, 6615, 3495}, .text = "Провод для обмоток", .font = kFrameFont},
        {.name = "MaxStrandLabel", .id = wire::MaxStrandLabel, .rect = {240, 300, 2295, 255},
         .text = "Самый толстый провод (мм)", .frameId = wire::FrameWire},
        {.name = "MaxStrand", .id = wire::MaxStrand, .kind = ControlKind::Edit,
         .rect = {2640, 240, 735, 315}, .text = initial.maxStrand, .style = kInput, .tabPlace = 0,
         .frameId = wire::FrameWire, .helpContext = kHelp},
        {.name = "StripThicknessLabel", .id = wire::StripThicknessLabel,
         .rect = {3540, 300, 1875, 255}, .text = "Толщина шины (мм)", .frameId = wire::FrameWire},
        {.name = "StripThickness", .id = wire::StripThickness, .kind = ControlKind::Edit,
         .rect = {5520, 240, 1095, 315}, .text = initial.stripThickness, .style = kInput,
         .tabPlace = 1, .frameId = wire::FrameWire, .helpContext = kHelp},
        {.name = "FirstWindingLabel", .id = wire::FirstWindingLabel,
         .rect = {3480, 660, 1455, 255}, .text = "I обмотка", .style = SS_CENTER,
         .frameId = wire::FrameWire},
        {.name = "SecondWindingLabel", .id = wire::SecondWindingLabel,
         .rect = {5160, 660, 1455, 255}, .text = "II обмотка", .style = SS_CENTER,
         .frameId = wire::FrameWire},
        // Each of the wire's rows: its label, winding I's box, winding II's.
        {.name = "SectionLabel", .id = wire::SectionLabel, .rect = {240, 960, 3135, 255},
         .text = "Сечение провода (мм2)", .frameId = wire::FrameWire},
        {.name = "Section", .id = wire::Section, .kind = ControlKind::Edit,
         .rect = {3480, 900, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "Section2", .id = wire::Section2, .kind = ControlKind::Edit,
         .rect = {5160, 900, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "DiameterLabel", .id = wire::DiameterLabel, .rect = {240, 1320, 3135, 255},
         .text = "Диаметр круглого провода (мм)", .frameId = wire::FrameWire},
        {.name = "Diameter", .id = wire::Diameter, .kind = ControlKind::Edit,
         .rect = {3480, 1260, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "Diameter2", .id = wire::Diameter2, .kind = ControlKind::Edit,
         .rect = {5160, 1260, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "StandardDiameterLabel", .id = wire::StandardDiameterLabel,
         .rect = {240, 1680, 3135, 255}, .text = "Стандартный диаметр (мм)",
         .frameId = wire::FrameWire},
        {.name = "StandardDiameter", .id = wire::StandardDiameter, .kind = ControlKind::Edit,
         .rect = {3480, 1620, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "StandardDiameter2", .id = wire::StandardDiameter2, .kind = ControlKind::Edit,
         .rect = {5160, 1620, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "AwgLabel", .id = wire::AwgLabel, .rect = {240, 2040, 3135, 255},
         .text = "Калибр AWG", .frameId = wire::FrameWire},
        {.name = "Awg", .id = wire::Awg, .kind = ControlKind::Edit,
         .rect = {3480, 1980, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "Awg2", .id = wire::Awg2, .kind = ControlKind::Edit,
         .rect = {5160, 1980, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "StrandsLabel", .id = wire::StrandsLabel, .rect = {240, 2400, 3135, 255},
         .text = "В параллель, штук × мм", .frameId = wire::FrameWire},
        {.name = "Strands", .id = wire::Strands, .kind = ControlKind::Edit,
         .rect = {3480, 2340, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "Strands2", .id = wire::Strands2, .kind = ControlKind::Edit,
         .rect = {5160, 2340, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "StripWidthLabel", .id = wire::StripWidthLabel, .rect = {240, 2760, 3135, 255},
         .text = "Ширина шины (мм)", .frameId = wire::FrameWire},
        {.name = "StripWidth", .id = wire::StripWidth, .kind = ControlKind::Edit,
         .rect = {3480, 2700, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "StripWidth2", .id = wire::StripWidth2, .kind = ControlKind::Edit,
         .rect = {5160, 2700, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "DensityLabel", .id = wire::DensityLabel, .rect = {240, 3120, 3135, 255},
         .text = "Плотность тока при макс. токе (А/мм2)", .frameId = wire::FrameWire},
        {.name = "Density", .id = wire::Density, .kind = ControlKind::Edit,
         .rect = {3480, 3060, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "Density2", .id = wire::Density2, .kind = ControlKind::Edit,
         .rect = {5160, 3060, 1455, 315}, .style = kResult, .frameId = wire::FrameWire,
         .helpContext = kHelp, .textColour = kRed},

        {.name = "FrameWindow", .id = wire::FrameWindow, .kind = ControlKind::GroupBox,
         .rect = {120, 3600, 6615, 2190}, .text = "Окно сердечника", .font = kFrameFont},
        {.name = "WindowWidthLabel", .id = wire::WindowWidthLabel, .rect = {240, 3900, 2295, 255},
         .text = windowSizeLabel(coreType), .frameId = wire::FrameWindow},
        {.name = "WindowWidth", .id = wire::WindowWidth, .kind = ControlKind::Edit,
         .rect = {2640, 3840, 735, 315}, .text = initial.windowWidth, .style = kInput,
         .tabPlace = 2, .frameId = wire::FrameWindow, .helpContext = kHelp},
        {.name = "WindowDiameterLabel", .id = wire::WindowDiameterLabel,
         .rect = {240, 3900, 2295, 255}, .text = windowSizeLabel(coreType),
         .frameId = wire::FrameWindow},
        {.name = "WindowDiameter", .id = wire::WindowDiameter, .kind = ControlKind::Edit,
         .rect = {2640, 3840, 735, 315}, .text = initial.windowDiameter, .style = kInput,
         .tabPlace = 2, .frameId = wire::FrameWindow, .helpContext = kHelp},
        {.name = "WindowHeightLabel", .id = wire::WindowHeightLabel,
         .rect = {240, 4260, 2295, 255}, .text = "Высота окна (мм)", .frameId = wire::FrameWindow},
        {.name = "WindowHeight", .id = wire::WindowHeight, .kind = ControlKind::Edit,
         .rect = {2640, 4200, 735, 315}, .text = initial.windowHeight, .style = kInput,
         .tabPlace = 3, .frameId = wire::FrameWindow, .helpContext = kHelp},
        {.name = "FillLimitLabel", .id = wire::FillLimitLabel,
         .rect = {240, fillLimitTop + 60, 2295, 255}, .text = "Коэффициент заполнения",
         .frameId = wire::FrameWindow},
        {.name = "FillLimit", .id = wire::FillLimit, .kind = ControlKind::Edit,
         .rect = {2640, fillLimitTop, 735, 315}, .text = initial.fillLimit, .style = kInput,
         .tabPlace = tabAfterWindow - 1, .frameId = wire::FrameWindow, .helpContext = kHelp},
        {.name = "CopperAreaLabel", .id = wire::CopperAreaLabel, .rect = {3540, 3900, 1875, 255},
         .text = "Площадь меди (мм2)", .frameId = wire::FrameWindow},
        {.name = "CopperArea", .id = wire::CopperArea, .kind = ControlKind::Edit,
         .rect = {5520, 3840, 1095, 315}, .style = kResult, .frameId = wire::FrameWindow,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "FillLabel", .id = wire::FillLabel, .rect = {3540, 4260, 1875, 255},
         .text = "Заполнение окна (%)", .frameId = wire::FrameWindow},
        {.name = "Fill", .id = wire::Fill, .kind = ControlKind::Edit,
         .rect = {5520, 4200, 1095, 315}, .style = kResult, .frameId = wire::FrameWindow,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "MinimumAreaLabel", .id = wire::MinimumAreaLabel, .rect = {3540, 4620, 1875, 255},
         .text = "Наименьшее окно (мм2)", .frameId = wire::FrameWindow},
        {.name = "MinimumArea", .id = wire::MinimumArea, .kind = ControlKind::Edit,
         .rect = {5520, 4560, 1095, 315}, .style = kResult, .frameId = wire::FrameWindow,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "MaximumCurrentLabel", .id = wire::MaximumCurrentLabel,
         .rect = {3540, 4980, 1875, 255}, .text = "Наибольший ток (А)",
         .frameId = wire::FrameWindow},
        {.name = "MaximumCurrent", .id = wire::MaximumCurrent, .kind = ControlKind::Edit,
         .rect = {5520, 4920, 1095, 315}, .style = kResult, .frameId = wire::FrameWindow,
         .helpContext = kHelp, .textColour = kRed},
        // Its colour follows the verdict: red when the windings do not fit.
        {.name = "Verdict", .id = wire::Verdict, .rect = {240, 5370, 6375, 300},
         .frameId = wire::FrameWindow, .font = kVerdictFont},

        {.name = "FrameDuty", .id = wire::FrameDuty, .kind = ControlKind::GroupBox,
         .rect = {120, 5895, 6615, 2115}, .text = "Режим работы", .font = kFrameFont},
        {.name = "DutyLabel", .id = wire::DutyLabel, .rect = {240, 6195, 2295, 255},
         .text = "ПВ при макс. токе (%)", .frameId = wire::FrameDuty},
        {.name = "Duty", .id = wire::Duty, .kind = ControlKind::Edit,
         .rect = {2640, 6135, 735, 315}, .text = initial.duty, .style = kInput,
         .tabPlace = tabAfterWindow, .frameId = wire::FrameDuty, .helpContext = kHelp},
        {.name = "CopperDensityLabel", .id = wire::CopperDensityLabel,
         .rect = {240, 6555, 2295, 255}, .text = "Медь длительно (А/мм2)",
         .frameId = wire::FrameDuty},
        {.name = "CopperDensity", .id = wire::CopperDensity, .kind = ControlKind::Edit,
         .rect = {2640, 6495, 735, 315}, .text = initial.copperDensity, .style = kInput,
         .tabPlace = tabAfterWindow + 1, .frameId = wire::FrameDuty, .helpContext = kHelp},
        {.name = "AluminiumDensityLabel", .id = wire::AluminiumDensityLabel,
         .rect = {240, 6915, 2295, 255}, .text = "Алюминий длит. (А/мм2)",
         .frameId = wire::FrameDuty},
        {.name = "AluminiumDensity", .id = wire::AluminiumDensity, .kind = ControlKind::Edit,
         .rect = {2640, 6855, 735, 315}, .text = initial.aluminiumDensity, .style = kInput,
         .tabPlace = tabAfterWindow + 2, .frameId = wire::FrameDuty, .helpContext = kHelp},
        {.name = "ContinuousCurrentLabel", .id = wire::ContinuousCurrentLabel,
         .rect = {3540, 6195, 1875, 255}, .text = "Ток при ПВ 100 % (А)",
         .frameId = wire::FrameDuty},
        {.name = "ContinuousCurrent", .id = wire::ContinuousCurrent, .kind = ControlKind::Edit,
         .rect = {5520, 6135, 1095, 315}, .style = kResult, .frameId = wire::FrameDuty,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "CurrentAt60Label", .id = wire::CurrentAt60Label, .rect = {3540, 6555, 1875, 255},
         .text = "Ток при ПВ 60 % (А)", .frameId = wire::FrameDuty},
        {.name = "CurrentAt60", .id = wire::CurrentAt60, .kind = ControlKind::Edit,
         .rect = {5520, 6495, 1095, 315}, .style = kResult, .frameId = wire::FrameDuty,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "MinutesInTenLabel", .id = wire::MinutesInTenLabel,
         .rect = {3540, 6915, 1875, 255}, .text = "Минут сварки из 10",
         .frameId = wire::FrameDuty},
        {.name = "MinutesInTen", .id = wire::MinutesInTen, .kind = ControlKind::Edit,
         .rect = {5520, 6855, 1095, 315}, .style = kResult, .frameId = wire::FrameDuty,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "EquivalentPowerLabel", .id = wire::EquivalentPowerLabel,
         .rect = {3540, 7275, 1875, 255}, .text = "Длит. мощность (ВА)",
         .frameId = wire::FrameDuty},
        {.name = "EquivalentPower", .id = wire::EquivalentPower, .kind = ControlKind::Edit,
         .rect = {5520, 7215, 1095, 315}, .style = kResult, .frameId = wire::FrameDuty,
         .helpContext = kHelp, .textColour = kRed},
        {.name = "CoreLimit", .id = wire::CoreLimit, .rect = {240, 7635, 6375, 255},
         .frameId = wire::FrameDuty},

        {.name = "FramePicture", .id = wire::FramePicture, .kind = ControlKind::GroupBox,
         .rect = {6855, 0, 3480, 8010}, .text = "Окно в масштабе", .font = kFrameFont},
        {.name = "Picture", .id = wire::Picture, .kind = ControlKind::Picture,
         .rect = {6975, 300, 3240, 6780}, .style = SS_OWNERDRAW, .frameId = wire::FramePicture,
         .helpContext = kHelp},
        {.name = "PrimaryLegend", .id = wire::PrimaryLegend, .rect = {6975, 7155, 3240, 255},
         .text = "Медь I обмотки", .frameId = wire::FramePicture,
         .textColour = kPrimaryCopperColour},
        {.name = "SecondaryLegend", .id = wire::SecondaryLegend, .rect = {6975, 7395, 3240, 255},
         .text = "Медь II обмотки", .frameId = wire::FramePicture,
         .textColour = kSecondaryCopperColour},
        {.name = "LimitLegend", .id = wire::LimitLegend, .rect = {6975, 7635, 3240, 255},
         .text = "Пунктир: предел заполнения", .frameId = wire::FramePicture,
         .textColour = kLimitColour},

        {.name = "Close", .id = wire::Close, .kind = ControlKind::Button,
         .rect = {9240, 8160, 1095, 315}, .text = "Закрыть", .tabPlace = tabAfterWindow + 3,
         .helpContext = kHelp},
    };
    // clang-format on
    std::erase_if(rows, [toroid](const ControlSpec &row) { return otherCoresBox(row.id, toroid); });
    // Four rows have gone for a toroid and two for a rod; the rest keep the table's order. The
    // Verdict and CoreLimit labels start empty and take their text from the view. The Picture
    // control's SS_OWNERDRAW makes its parent handle WM_DRAWITEM.
    return rows;
}

// Only the boxes the user types into; the window's size boxes follow the core type as in
// wireWindowControls.
std::vector<TypedBox> wireInputBoxes(CoreType coreType) {
    using In = TypedInputs;
    // Each box is paired with an accessor that returns a reference to its own TypedInputs field,
    // so the box's text can be read into that field and written back from it.
    std::vector<TypedBox> boxes = {
        {wire::MaxStrand, [](In &in) -> std::string & { return in.maxStrand; }},
        {wire::StripThickness, [](In &in) -> std::string & { return in.stripThickness; }},
        {wire::FillLimit, [](In &in) -> std::string & { return in.fillLimit; }},
        {wire::Duty, [](In &in) -> std::string & { return in.duty; }},
        {wire::CopperDensity, [](In &in) -> std::string & { return in.copperDensity; }},
        {wire::AluminiumDensity, [](In &in) -> std::string & { return in.aluminiumDensity; }},
    };
    // A toroid's window is given by its diameter alone.
    if (coreType == CoreType::Toroid) {
        boxes.push_back(
            {wire::WindowDiameter, [](In &in) -> std::string & { return in.windowDiameter; }});
    } else {
        // A rod core's window is given by its width and height.
        boxes.push_back(
            {wire::WindowWidth, [](In &in) -> std::string & { return in.windowWidth; }});
        boxes.push_back(
            {wire::WindowHeight, [](In &in) -> std::string & { return in.windowHeight; }});
    }
    return boxes;
}

std::vector<std::pair<int, std::string>> wireWindowTexts(const WireWindowView &view) {
    return {
        {wire::CopperArea, view.copperArea},
        {wire::Fill, view.fill},
        {wire::MinimumArea, view.minimumArea},
        {wire::MaximumCurrent, view.maximumCurrent},
        {wire::Verdict, view.verdict},
        {wire::Density, view.duty.primaryDensity},
        {wire::Density2, view.duty.secondaryDensity},
        {wire::ContinuousCurrent, view.duty.continuousCurrent},
        {wire::CurrentAt60, view.duty.currentAt60},
        {wire::MinutesInTen, view.duty.minutesInTen},
        {wire::EquivalentPower, view.duty.equivalentPower},
        {wire::CoreLimit, view.core},
        {wire::Section, view.primary.section},
        {wire::Section2, view.secondary.section},
        {wire::Diameter, view.primary.diameter},
        {wire::Diameter2, view.secondary.diameter},
        {wire::StandardDiameter, view.primary.standardDiameter},
        {wire::StandardDiameter2, view.secondary.standardDiameter},
        {wire::Awg, view.primary.awg},
        {wire::Awg2, view.secondary.awg},
        {wire::Strands, view.primary.strands},
        {wire::Strands2, view.secondary.strands},
        {wire::StripWidth, view.primary.stripWidth},
        {wire::StripWidth2, view.secondary.stripWidth},
    };
}

} // namespace zolvan::calculator
