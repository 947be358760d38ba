#include "installer/app/step_controls.h"

#include "installer/app/step_ids.h"

namespace zolvan::installer {
namespace {

using win::ControlKind;
using win::ControlSpec;

constexpr win::FontSpec kTitleFont{"Times New Roman", 1200, true, RUSSIAN_CHARSET};
constexpr win::FontSpec kBoldFont{"MS Sans Serif", 825, true, RUSSIAN_CHARSET};
constexpr win::FontSpec kFinishFrameFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET};

// The row of buttons at the bottom: exit (or back on step 4) on the left,
// back in the middle, forward on the right.
constexpr int kButtonTop = 4440;
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;

ControlSpec title(TwipsRect rect) {
    return {.name = "Label1",
            .id = Label1,
            .rect = rect,
            .text = std::string(kProductTitle),
            .font = kTitleFont};
}

// The welder; the window paints it (SS_OWNERDRAW), scaled to the box.
ControlSpec picture() {
    return {.name = "Picture1",
            .id = Picture1,
            .kind = ControlKind::Picture,
            .rect = {120, 720, 3660, 4065},
            .style = SS_OWNERDRAW};
}

ControlSpec button(const char *name, int id, int left, const char *text, int tabPlace,
                   int width = kButtonWidth) {
    return {.name = name,
            .id = id,
            .kind = ControlKind::Button,
            .rect = {left, kButtonTop, width, kButtonHeight},
            .text = text,
            .tabPlace = tabPlace};
}

// Check boxes are designed relative to their frame; the table wants the
// client area's corner.
TwipsRect inFrame(const TwipsRect &frame, TwipsRect rect) {
    rect.left += frame.left;
    rect.top += frame.top;
    return rect;
}

std::vector<ControlSpec> licenceStep() {
    // clang-format off
    return {
        title({120, 120, 3735, 375}),
        picture(),
        {.name = "Text1", .id = Text1, .kind = ControlKind::Edit, .rect = {3960, 720, 3615, 3495},
         .style = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, .tabPlace = 3},
        button("Command3", Command3, 3960, "Выход", 2, 1095),
        button("Command2", Command2, 5280, "Принимаю", 0),
        button("Command1", Command1, 6600, "Дальше", 1),
    };
    // clang-format on
}

std::vector<ControlSpec> destinationStep() {
    // clang-format off
    return {
        title({240, 120, 3375, 375}),
        picture(),
        {.name = "Label3", .id = Label3, .rect = {4200, 720, 3255, 255},
         .text = "Выберите директорию установки", .font = kBoldFont},
        {.name = "Text1", .id = Text1, .kind = ControlKind::Edit, .rect = {3960, 1200, 3615, 375},
         .text = std::string(setup::kDefaultDestDir), .tabPlace = 0},
        {.name = "Command5", .id = Command5, .kind = ControlKind::Button,
         .rect = {6360, 1680, 1215, 375}, .text = "Browse", .tabPlace = 1},
        {.name = "Label2", .id = Label2, .rect = {3960, 1800, 1935, 255}},
        {.name = "pb", .id = pb, .kind = ControlKind::Picture, .rect = {3960, 2400, 3495, 135}},
        {.name = "Label4", .id = Label4, .rect = {3960, 3000, 1935, 255}, .text = " "},
        // One line, with the middle of a long path left out so that the
        // file's name always shows.
        {.name = "Label5", .id = Label5, .rect = {3960, 3600, 3615, 255},
         .style = SS_PATHELLIPSIS},
        button("Command4", Command4, 3960, "Выход", 4),
        button("Command3", Command3, 5280, "Назад", 3),
        button("Command2", Command2, 6600, "Дальше", 2),
    };
    // clang-format on
}

std::vector<ControlSpec> shortcutsStep() {
    const TwipsRect frameRect{4080, 720, 3255, 1815};
    // clang-format off
    return {
        title({120, 240, 3735, 375}),
        picture(),
        {.name = "Frame1", .id = Frame1, .kind = ControlKind::GroupBox, .rect = frameRect,
         .text = "Создать ярлык"},
        {.name = "Check1", .id = Check1, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {240, 480, 2775, 255}), .text = "На Рабочем столе",
         .tabPlace = 0, .frameId = Frame1},
        {.name = "Check2", .id = Check2, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {240, 840, 2655, 255}), .text = "Старт\\Программы",
         .tabPlace = 1, .frameId = Frame1},
        {.name = "Check3", .id = Check3, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {240, 1200, 2655, 255}), .text = "Автозагрузка",
         .tabPlace = 2, .frameId = Frame1},
        button("Command1", Command1, 3960, "Выход", 5),
        button("Command3", Command3, 5280, "Назад", 4),
        button("Command2", Command2, 6600, "Дальше", 3),
    };
    // clang-format on
}

std::vector<ControlSpec> finishStep() {
    const TwipsRect frameRect{4440, 600, 3015, 2055};
    // clang-format off
    return {
        title({120, 120, 3255, 375}),
        {.name = "Label2", .id = Label2, .rect = {3720, 240, 4215, 255},
         .text = "Спасибо, что Вы выбрали нашу программу", .font = kBoldFont},
        picture(),
        {.name = "Frame1", .id = Frame1, .kind = ControlKind::GroupBox, .rect = frameRect,
         .text = "Finish", .font = kFinishFrameFont},
        {.name = "Check1", .id = Check1, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {480, 720, 2775, 255}), .text = "Read Me", .tabPlace = 0,
         .frameId = Frame1},
        {.name = "Check2", .id = Check2, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {480, 1200, 2415, 375}), .text = "Запустить программу",
         .tabPlace = 1, .frameId = Frame1},
        button("Command2", Command2, 3960, "Назад", 3),
        button("Command1", Command1, 6600, "Finish", 2),
    };
    // clang-format on
}

} // namespace

std::vector<ControlSpec> stepControls(Step step) {
    switch (step) {
    case Step::Licence:
        return licenceStep();
    case Step::Destination:
        return destinationStep();
    case Step::Shortcuts:
        return shortcutsStep();
    case Step::Finish:
        return finishStep();
    }
    return {};
}

StepButtonIds stepButtonIds(Step step) {
    switch (step) {
    case Step::Licence:
        return {Command3, 0};
    case Step::Destination:
        return {Command4, Command3};
    case Step::Shortcuts:
        return {Command1, Command3};
    case Step::Finish:
        return {0, Command2};
    }
    return {0, 0};
}

} // namespace zolvan::installer
