#include "calculator/app/wire_window_controls.h"

#include "calculator/app/control_ids.h"
#include "calculator/core/window_check.h"

namespace zolvan::calculator {
namespace {

using win::ControlKind;
using win::ControlSpec;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr win::FontSpec kFrameFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET};
constexpr win::FontSpec kVerdictFont{"MS Sans Serif", 825, true, RUSSIAN_CHARSET};

// Rows 360 twips apart, as in the main window; a label sits a little below
// its box's top, so that their texts line up.
constexpr int kRow = 360;
constexpr int kLabelDrop = 60;

// The wire: a label and a box for each winding.
constexpr int kWireLabelLeft = 240;
constexpr int kFirstWindingLeft = 3480;
constexpr int kSecondWindingLeft = 5160;
constexpr int kWindingBoxWidth = 1455;
constexpr int kFirstWireRow = 900;

// The window: what is typed on the left, what follows on the right.
constexpr int kFirstWindowRow = 3480;
constexpr int kInputLabelLeft = 240;
constexpr int kInputLabelWidth = 2295;
constexpr int kInputLeft = 2640;
constexpr int kInputWidth = 735;
constexpr int kResultLabelLeft = 3540;
constexpr int kResultLabelWidth = 1875;
constexpr int kResultLeft = 5520;
constexpr int kResultWidth = 1095;
constexpr int kBoxHeight = 315;
constexpr int kLabelHeight = 255;

ControlSpec label(const char *name, int id, TwipsRect rect, std::string text, int frameId,
                  DWORD style = 0) {
    return {.name = name,
            .id = id,
            .kind = ControlKind::Label,
            .rect = rect,
            .text = std::move(text),
            .style = style,
            .frameId = frameId};
}

ControlSpec input(const char *name, int id, TwipsRect rect, std::string text, int tabPlace,
                  int frameId) {
    return {.name = name,
            .id = id,
            .kind = ControlKind::Edit,
            .rect = rect,
            .text = std::move(text),
            .style = ES_RIGHT,
            .tabPlace = tabPlace,
            .frameId = frameId,
            .helpContext = kWireHelpContext};
}

ControlSpec result(const char *name, int id, TwipsRect rect, int frameId) {
    return {.name = name,
            .id = id,
            .kind = ControlKind::Edit,
            .rect = rect,
            .style = ES_READONLY | ES_RIGHT,
            .frameId = frameId,
            .helpContext = kWireHelpContext,
            .textColour = kRed};
}

struct Row {
    const char *name;
    const char *labelName;
    int id;
    const char *label;
    const char *secondName = ""; // winding II's box, in the wire's rows
};

constexpr Row kWireRows[] = {
    {"Section", "SectionLabel", wire::Section, "Сечение провода (мм2)", "Section2"},
    {"Diameter", "DiameterLabel", wire::Diameter, "Диаметр круглого провода (мм)", "Diameter2"},
    {"StandardDiameter", "StandardDiameterLabel", wire::StandardDiameter,
     "Стандартный диаметр (мм)", "StandardDiameter2"},
    {"Awg", "AwgLabel", wire::Awg, "Калибр AWG", "Awg2"},
    {"Strands", "StrandsLabel", wire::Strands, "В параллель, штук × мм", "Strands2"},
    {"StripWidth", "StripWidthLabel", wire::StripWidth, "Ширина шины (мм)", "StripWidth2"},
};

constexpr Row kResultRows[] = {
    {"CopperArea", "CopperAreaLabel", wire::CopperArea, "Площадь меди (мм2)"},
    {"Fill", "FillLabel", wire::Fill, "Заполнение окна (%)"},
    {"MinimumArea", "MinimumAreaLabel", wire::MinimumArea, "Наименьшее окно (мм2)"},
    {"MaximumCurrent", "MaximumCurrentLabel", wire::MaximumCurrent, "Наибольший ток (А)"},
};

} // namespace

std::vector<ControlSpec> wireWindowControls(std::int16_t coreType) {
    const WireWindowInputs initial;
    int labelId = 4500;
    std::vector<ControlSpec> rows = {
        {.name = "FrameWire",
         .id = wire::FrameWire,
         .kind = ControlKind::GroupBox,
         .rect = {120, 0, 6615, 3135},
         .text = "Провод для обмоток",
         .font = kFrameFont},
        label("MaxStrandLabel", ++labelId, {240, 240 + kLabelDrop, 2295, kLabelHeight},
              "Самый толстый провод (мм)", wire::FrameWire),
        input("MaxStrand", wire::MaxStrand, {kInputLeft, 240, kInputWidth, kBoxHeight},
              initial.maxStrand, 0, wire::FrameWire),
        label("StripThicknessLabel", ++labelId,
              {kResultLabelLeft, 240 + kLabelDrop, kResultLabelWidth, kLabelHeight},
              "Толщина шины (мм)", wire::FrameWire),
        input("StripThickness", wire::StripThickness, {kResultLeft, 240, kResultWidth, kBoxHeight},
              initial.stripThickness, 1, wire::FrameWire),
        label("FirstWindingLabel", ++labelId,
              {kFirstWindingLeft, 660, kWindingBoxWidth, kLabelHeight}, "I обмотка",
              wire::FrameWire, SS_CENTER),
        label("SecondWindingLabel", ++labelId,
              {kSecondWindingLeft, 660, kWindingBoxWidth, kLabelHeight}, "II обмотка",
              wire::FrameWire, SS_CENTER),
    };
    int top = kFirstWireRow;
    for (const Row &row : kWireRows) {
        rows.push_back(label(row.labelName, ++labelId,
                             {kWireLabelLeft, top + kLabelDrop, 3135, kLabelHeight}, row.label,
                             wire::FrameWire));
        rows.push_back(result(row.name, row.id,
                              {kFirstWindingLeft, top, kWindingBoxWidth, kBoxHeight},
                              wire::FrameWire));
        rows.push_back(result(row.secondName, row.id + wire::kSecondWinding,
                              {kSecondWindingLeft, top, kWindingBoxWidth, kBoxHeight},
                              wire::FrameWire));
        top += kRow;
    }

    rows.push_back({.name = "FrameWindow",
                    .id = wire::FrameWindow,
                    .kind = ControlKind::GroupBox,
                    .rect = {120, 3240, 6615, 2190},
                    .text = "Окно сердечника",
                    .font = kFrameFont});
    struct Input {
        const char *name;
        const char *labelName;
        int id;
        std::string label;
        std::string text;
    };
    std::vector<Input> inputs;
    if (isToroid(coreType)) {
        inputs.push_back({"WindowDiameter", "WindowDiameterLabel", wire::WindowDiameter,
                          windowSizeLabel(coreType), initial.windowDiameter});
    } else {
        inputs.push_back({"WindowWidth", "WindowWidthLabel", wire::WindowWidth,
                          windowSizeLabel(coreType), initial.windowWidth});
        inputs.push_back({"WindowHeight", "WindowHeightLabel", wire::WindowHeight,
                          "Высота окна (мм)", initial.windowHeight});
    }
    inputs.push_back({"FillLimit", "FillLimitLabel", wire::FillLimit, "Коэффициент заполнения",
                      initial.fillLimit});
    top = kFirstWindowRow;
    int tabPlace = 2;
    for (const Input &in : inputs) {
        rows.push_back(label(in.labelName, ++labelId,
                             {kInputLabelLeft, top + kLabelDrop, kInputLabelWidth, kLabelHeight},
                             in.label, wire::FrameWindow));
        rows.push_back(input(in.name, in.id, {kInputLeft, top, kInputWidth, kBoxHeight}, in.text,
                             tabPlace++, wire::FrameWindow));
        top += kRow;
    }
    top = kFirstWindowRow;
    for (const Row &row : kResultRows) {
        rows.push_back(label(row.labelName, ++labelId,
                             {kResultLabelLeft, top + kLabelDrop, kResultLabelWidth, kLabelHeight},
                             row.label, wire::FrameWindow));
        rows.push_back(result(row.name, row.id, {kResultLeft, top, kResultWidth, kBoxHeight},
                              wire::FrameWindow));
        top += kRow;
    }
    rows.push_back({.name = "Verdict",
                    .id = wire::Verdict,
                    .kind = ControlKind::Label,
                    .rect = {240, top + 90, 6375, 300},
                    .frameId = wire::FrameWindow,
                    .font = kVerdictFont});
    rows.push_back({.name = "Close",
                    .id = wire::Close,
                    .kind = ControlKind::Button,
                    .rect = {5640, 5580, 1095, 315},
                    .text = "Закрыть",
                    .tabPlace = tabPlace,
                    .helpContext = kWireHelpContext});
    return rows;
}

std::vector<std::pair<int, std::string WireWindowInputs::*>> wireInputBoxes(std::int16_t coreType) {
    std::vector<std::pair<int, std::string WireWindowInputs::*>> boxes = {
        {wire::MaxStrand, &WireWindowInputs::maxStrand},
        {wire::StripThickness, &WireWindowInputs::stripThickness},
        {wire::FillLimit, &WireWindowInputs::fillLimit},
    };
    if (isToroid(coreType)) {
        boxes.emplace_back(wire::WindowDiameter, &WireWindowInputs::windowDiameter);
    } else {
        boxes.emplace_back(wire::WindowWidth, &WireWindowInputs::windowWidth);
        boxes.emplace_back(wire::WindowHeight, &WireWindowInputs::windowHeight);
    }
    return boxes;
}

std::vector<std::pair<int, std::string>> wireWindowTexts(const WireWindowView &view) {
    std::vector<std::pair<int, std::string>> texts = {
        {wire::CopperArea, view.copperArea},   {wire::Fill, view.fill},
        {wire::MinimumArea, view.minimumArea}, {wire::MaximumCurrent, view.maximumCurrent},
        {wire::Verdict, view.verdict},
    };
    const std::pair<int, std::string WindingView::*> fields[] = {
        {wire::Section, &WindingView::section},
        {wire::Diameter, &WindingView::diameter},
        {wire::StandardDiameter, &WindingView::standardDiameter},
        {wire::Awg, &WindingView::awg},
        {wire::Strands, &WindingView::strands},
        {wire::StripWidth, &WindingView::stripWidth},
    };
    for (const auto &[id, field] : fields) {
        texts.emplace_back(id, view.primary.*field);
        texts.emplace_back(id + wire::kSecondWinding, view.secondary.*field);
    }
    return texts;
}

} // namespace zolvan::calculator
