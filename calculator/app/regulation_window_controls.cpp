/*
 * Describes the window "Регулировка тока" as data: one table of controls with their twip
 * rectangles, styles, tab places and help topics, one list binding each edit box to its text in
 * TypedInputs, and one list pairing each result static with its string in a RegulationView. All
 * three use the ids of the regulation namespace, so a control added to the table only takes input
 * or shows results once it is also in the matching list. RegulationWindow hands the first two to
 * DesignWindow when it is built and applies the third on each show.
 */
#include "calculator/app/regulation_window_controls.h"

#include "calculator/app/control_ids.h"

namespace zolvan::calculator {
namespace {

using win::ControlKind;
using win::ControlSpec;
namespace r = regulation;

// Text colour shared by the warnings columns and the note under each table.
constexpr COLORREF kRed = RGB(255, 0, 0);
// Font of both group box captions, asked for with the Cyrillic character set that their Russian
// titles need.
constexpr win::FontSpec kFrameFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET};

// Every edit box right-aligns its text, as the number columns below do with SS_RIGHT.
constexpr DWORD kInput = ES_RIGHT;
// Every input box, result column and the Close button carry the window's own topic; labels,
// headings and the two notes carry none.
constexpr int kHelp = kRegulationHelpContext;

} // namespace

// Rectangles are left, top, width and height in twips within the client area: the frames span 120
// to 12090 of its 12210 width, and Close ends at 7935 of its 8055 height. A heading shares its
// column's left and width, and each column ends 60 twips before the next starts, e.g. 240 + 855 =
// 1095 against 1155. The tap columns end at 2760 above TapNote at 2850, the choke columns at 7080
// above ChokeNote at 7140. Tab places run 0 to 10; rows that leave it unset are no tab stops.
std::vector<ControlSpec> regulationWindowControls() {
    // A default store, read only for the saturation box's first text; the other boxes start empty
    // here and get their texts when the window fills its boxes from the store.
    const TypedInputs initial;
    // One row a control, kept compact: clang-format would give every field a line.
    // Each table is a row of columns, one static a column and one line a row,
    // so that the rows line up in every font. The inductance's heading is
    // centred: Wine draws it right-aligned a few pixels past its edge.
    // clang-format off
    return {
        {.name = "FrameTaps", .id = r::FrameTaps, .kind = ControlKind::GroupBox,
         .rect = {120, 0, 11970, 3240}, .text = "Отводы первичной обмотки", .font = kFrameFont},
        {.name = "SaturationLabel", .id = r::SaturationLabel, .rect = {240, 300, 2415, 255},
         .text = "Индукция насыщения (Тл)", .frameId = r::FrameTaps},
        {.name = "Saturation", .id = r::Saturation, .kind = ControlKind::Edit,
         .rect = {2760, 240, 735, 315}, .text = initial.saturation, .style = kInput, .tabPlace = 0,
         .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "TapsLabel", .id = r::TapsLabel, .rect = {240, 660, 2415, 255},
         .text = "Отводы (витков)", .frameId = r::FrameTaps},
        {.name = "Tap1", .id = r::Tap1, .kind = ControlKind::Edit, .rect = {2760, 600, 735, 315},
         .style = kInput, .tabPlace = 1, .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "Tap2", .id = r::Tap2, .kind = ControlKind::Edit, .rect = {3615, 600, 735, 315},
         .style = kInput, .tabPlace = 2, .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "Tap3", .id = r::Tap3, .kind = ControlKind::Edit, .rect = {4470, 600, 735, 315},
         .style = kInput, .tabPlace = 3, .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "Tap4", .id = r::Tap4, .kind = ControlKind::Edit, .rect = {5325, 600, 735, 315},
         .style = kInput, .tabPlace = 4, .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "Tap5", .id = r::Tap5, .kind = ControlKind::Edit, .rect = {6180, 600, 735, 315},
         .style = kInput, .tabPlace = 5, .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "ProposeTaps", .id = r::ProposeTaps, .kind = ControlKind::Button,
         .rect = {7140, 600, 2175, 315}, .text = "Предложить отводы", .tabPlace = 6,
         .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "TurnsHeading", .id = r::TurnsHeading, .rect = {240, 1020, 855, 255},
         .text = "Витков", .style = SS_RIGHT, .frameId = r::FrameTaps},
        {.name = "VoltageHeading", .id = r::VoltageHeading, .rect = {1155, 1020, 1815, 255},
         .text = "Напряжение ХХ (В)", .style = SS_RIGHT, .frameId = r::FrameTaps},
        {.name = "InductionHeading", .id = r::InductionHeading, .rect = {3030, 1020, 1575, 255},
         .text = "Индукция (Тл)", .style = SS_RIGHT, .frameId = r::FrameTaps},
        {.name = "TapWarningsHeading", .id = r::TapWarningsHeading,
         .rect = {4845, 1020, 7005, 255}, .text = "Предупреждения", .frameId = r::FrameTaps},
        {.name = "TapTurns", .id = r::TapTurns, .rect = {240, 1320, 855, 1440}, .style = SS_RIGHT,
         .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "TapVoltage", .id = r::TapVoltage, .rect = {1155, 1320, 1815, 1440},
         .style = SS_RIGHT, .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "TapInduction", .id = r::TapInduction, .rect = {3030, 1320, 1575, 1440},
         .style = SS_RIGHT, .frameId = r::FrameTaps, .helpContext = kHelp},
        {.name = "TapWarnings", .id = r::TapWarnings, .rect = {4845, 1320, 7005, 1440},
         .frameId = r::FrameTaps, .helpContext = kHelp, .textColour = kRed},
        {.name = "TapNote", .id = r::TapNote, .rect = {240, 2850, 11610, 255},
         .frameId = r::FrameTaps, .textColour = kRed},

        {.name = "FrameChoke", .id = r::FrameChoke, .kind = ControlKind::GroupBox,
         .rect = {120, 3360, 11970, 4140}, .text = "Дроссель для тока сварки", .font = kFrameFont},
        {.name = "OpenCircuitVoltage", .id = r::OpenCircuitVoltage, .rect = {240, 3660, 11610, 255},
         .frameId = r::FrameChoke, .helpContext = kHelp},
        {.name = "ChokeFromLabel", .id = r::ChokeFromLabel, .rect = {240, 4020, 1095, 255},
         .text = "Ток от (А)", .frameId = r::FrameChoke},
        {.name = "ChokeFrom", .id = r::ChokeFrom, .kind = ControlKind::Edit,
         .rect = {1395, 3960, 735, 315}, .style = kInput, .tabPlace = 7, .frameId = r::FrameChoke,
         .helpContext = kHelp},
        {.name = "ChokeToLabel", .id = r::ChokeToLabel, .rect = {2295, 4020, 735, 255},
         .text = "до (А)", .frameId = r::FrameChoke},
        {.name = "ChokeTo", .id = r::ChokeTo, .kind = ControlKind::Edit,
         .rect = {3090, 3960, 735, 315}, .style = kInput, .tabPlace = 8, .frameId = r::FrameChoke,
         .helpContext = kHelp},
        {.name = "ChokeStepLabel", .id = r::ChokeStepLabel, .rect = {3990, 4020, 855, 255},
         .text = "шаг (А)", .frameId = r::FrameChoke},
        {.name = "ChokeStep", .id = r::ChokeStep, .kind = ControlKind::Edit,
         .rect = {4905, 3960, 735, 315}, .style = kInput, .tabPlace = 9, .frameId = r::FrameChoke,
         .helpContext = kHelp},
        {.name = "CurrentHeading", .id = r::CurrentHeading, .rect = {240, 4380, 855, 255},
         .text = "Ток (А)", .style = SS_RIGHT, .frameId = r::FrameChoke},
        {.name = "ElectrodeHeading", .id = r::ElectrodeHeading, .rect = {1155, 4380, 1275, 255},
         .text = "Электрод (мм)", .style = SS_RIGHT, .frameId = r::FrameChoke},
        {.name = "ArcVoltageHeading", .id = r::ArcVoltageHeading, .rect = {2490, 4380, 1755, 255},
         .text = "Напряжение дуги (В)", .style = SS_RIGHT, .frameId = r::FrameChoke},
        {.name = "ReactanceHeading", .id = r::ReactanceHeading, .rect = {4305, 4380, 1935, 255},
         .text = "Сопротивление X (Ом)", .style = SS_RIGHT, .frameId = r::FrameChoke},
        {.name = "InductanceHeading", .id = r::InductanceHeading, .rect = {6300, 4380, 1875, 255},
         .text = "Индуктивность (мГн)", .style = SS_CENTER, .frameId = r::FrameChoke},
        {.name = "ChokeWarningsHeading", .id = r::ChokeWarningsHeading,
         .rect = {8235, 4380, 3615, 255}, .text = "Примечание", .frameId = r::FrameChoke},
        {.name = "ChokeCurrent", .id = r::ChokeCurrent, .rect = {240, 4680, 855, 2400},
         .style = SS_RIGHT, .frameId = r::FrameChoke, .helpContext = kHelp},
        {.name = "ChokeElectrode", .id = r::ChokeElectrode, .rect = {1155, 4680, 1275, 2400},
         .style = SS_RIGHT, .frameId = r::FrameChoke, .helpContext = kHelp},
        {.name = "ChokeArcVoltage", .id = r::ChokeArcVoltage, .rect = {2490, 4680, 1755, 2400},
         .style = SS_RIGHT, .frameId = r::FrameChoke, .helpContext = kHelp},
        {.name = "ChokeReactance", .id = r::ChokeReactance, .rect = {4305, 4680, 1935, 2400},
         .style = SS_RIGHT, .frameId = r::FrameChoke, .helpContext = kHelp},
        {.name = "ChokeInductance", .id = r::ChokeInductance, .rect = {6300, 4680, 1875, 2400},
         .style = SS_RIGHT, .frameId = r::FrameChoke, .helpContext = kHelp},
        {.name = "ChokeWarnings", .id = r::ChokeWarnings, .rect = {8235, 4680, 3615, 2400},
         .frameId = r::FrameChoke, .helpContext = kHelp, .textColour = kRed},
        {.name = "ChokeNote", .id = r::ChokeNote, .rect = {240, 7140, 11610, 255},
         .frameId = r::FrameChoke, .textColour = kRed},

        {.name = "Close", .id = r::Close, .kind = ControlKind::Button,
         .rect = {10995, 7620, 1095, 315}, .text = "Закрыть", .tabPlace = 10, .helpContext = kHelp},
    };
    // clang-format on
}

// Each accessor is a captureless lambda turned into a plain function pointer that returns a
// reference into whichever store it is given, so one list serves any TypedInputs. Tap1 to Tap5 map
// to taps[0] to taps[4] in order, and no entry sets defaultText, so an empty stored text shows as
// an empty box and every typed text is kept as typed.
std::vector<TypedBox> regulationInputBoxes() {
    using In = TypedInputs;
    // The nine boxes, the same ids that carry tab places 0 to 5 and 7 to 9 in the table.
    return {
        {r::Saturation, [](In &in) -> std::string & { return in.saturation; }},
        {r::Tap1, [](In &in) -> std::string & { return in.taps[0]; }},
        {r::Tap2, [](In &in) -> std::string & { return in.taps[1]; }},
        {r::Tap3, [](In &in) -> std::string & { return in.taps[2]; }},
        {r::Tap4, [](In &in) -> std::string & { return in.taps[3]; }},
        {r::Tap5, [](In &in) -> std::string & { return in.taps[4]; }},
        {r::ChokeFrom, [](In &in) -> std::string & { return in.chokeFrom; }},
        {r::ChokeTo, [](In &in) -> std::string & { return in.chokeTo; }},
        {r::ChokeStep, [](In &in) -> std::string & { return in.chokeStep; }},
    };
}

// Only the texts that change with the view are listed; labels and headings keep the table's fixed
// text. Each column gets one string whose lines are its rows. TapNote is listed with the rest, so
// every show sets it from the view, after which proposing taps may write its own note over it.
std::vector<std::pair<int, std::string>> regulationWindowTexts(const RegulationView &view) {
    return {
        {r::TapTurns, view.taps.turns},
        {r::TapVoltage, view.taps.voltage},
        {r::TapInduction, view.taps.induction},
        {r::TapWarnings, view.taps.warnings},
        {r::TapNote, view.tapNote},
        {r::OpenCircuitVoltage, view.openCircuitVoltage},
        {r::ChokeCurrent, view.choke.current},
        {r::ChokeElectrode, view.choke.electrode},
        {r::ChokeArcVoltage, view.choke.arcVoltage},
        {r::ChokeReactance, view.choke.reactance},
        {r::ChokeInductance, view.choke.inductance},
        {r::ChokeWarnings, view.choke.warnings},
        {r::ChokeNote, view.chokeNote},
    };
}

} // namespace zolvan::calculator
