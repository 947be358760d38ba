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
    return {"Label1", Label1, ControlKind::Label, rect, std::string(kProductTitle), 0, -1, 0,
            0,        {},     kTitleFont,         {}};
}

// The welder; the window paints it (SS_OWNERDRAW), scaled to the box.
ControlSpec picture() {
    return {"Picture1",
            Picture1,
            ControlKind::Picture,
            {120, 720, 3660, 4065},
            "",
            SS_OWNERDRAW,
            -1,
            0,
            0,
            {},
            {},
            {}};
}

ControlSpec button(const char *name, int id, int left, const char *text, int tabPlace,
                   int width = kButtonWidth) {
    return {name,
            id,
            ControlKind::Button,
            {left, kButtonTop, width, kButtonHeight},
            text,
            0,
            tabPlace,
            0,
            0,
            {},
            {},
            {}};
}

ControlSpec label(const char *name, int id, TwipsRect rect, const char *text,
                  std::optional<win::FontSpec> font = std::nullopt, DWORD style = 0) {
    return {name, id, ControlKind::Label, rect, text, style, -1, 0, 0, {}, font, {}};
}

ControlSpec frame(TwipsRect rect, const char *text,
                  std::optional<win::FontSpec> font = std::nullopt) {
    return {"Frame1", Frame1, ControlKind::GroupBox, rect, text, 0, -1, 0, 0, {}, font, {}};
}

// Check boxes are designed relative to their frame; the table wants the
// client area's corner.
ControlSpec checkBox(const char *name, int id, const TwipsRect &frameRect, TwipsRect inFrame,
                     const char *text, int tabPlace) {
    inFrame.left += frameRect.left;
    inFrame.top += frameRect.top;
    return {name, id, ControlKind::CheckBox, inFrame, text, 0, tabPlace, Frame1, 0, {}, {}, {}};
}

std::vector<ControlSpec> licenceStep() {
    return {
        title({120, 120, 3735, 375}),
        picture(),
        {"Text1",
         Text1,
         ControlKind::Edit,
         {3960, 720, 3615, 3495},
         "",
         ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL,
         3,
         0,
         0,
         {},
         {},
         {}},
        button("Command3", Command3, 3960, "Выход", 2, 1095),
        button("Command2", Command2, 5280, "Принимаю", 0),
        button("Command1", Command1, 6600, "Дальше", 1),
    };
}

std::vector<ControlSpec> destinationStep() {
    return {
        title({240, 120, 3375, 375}),
        picture(),
        label("Label3", Label3, {4200, 720, 3255, 255}, "Выберите директорию установки", kBoldFont),
        {"Text1",
         Text1,
         ControlKind::Edit,
         {3960, 1200, 3615, 375},
         std::string(setup::kDefaultDestDir),
         0,
         0,
         0,
         0,
         {},
         {},
         {}},
        {"Command5",
         Command5,
         ControlKind::Button,
         {6360, 1680, 1215, 375},
         "Browse",
         0,
         1,
         0,
         0,
         {},
         {},
         {}},
        label("Label2", Label2, {3960, 1800, 1935, 255}, ""),
        {"pb", pb, ControlKind::Picture, {3960, 2400, 3495, 135}, "", 0, -1, 0, 0, {}, {}, {}},
        label("Label4", Label4, {3960, 3000, 1935, 255}, " "),
        // One line, with the middle of a long path left out so that the
        // file's name always shows.
        label("Label5", Label5, {3960, 3600, 3615, 255}, "", std::nullopt, SS_PATHELLIPSIS),
        button("Command4", Command4, 3960, "Выход", 4),
        button("Command3", Command3, 5280, "Назад", 3),
        button("Command2", Command2, 6600, "Дальше", 2),
    };
}

std::vector<ControlSpec> shortcutsStep() {
    const TwipsRect frameRect{4080, 720, 3255, 1815};
    return {
        title({120, 240, 3735, 375}),
        picture(),
        frame(frameRect, "Создать ярлык"),
        checkBox("Check1", Check1, frameRect, {240, 480, 2775, 255}, "На Рабочем столе", 0),
        checkBox("Check2", Check2, frameRect, {240, 840, 2655, 255}, "Старт\\Программы", 1),
        checkBox("Check3", Check3, frameRect, {240, 1200, 2655, 255}, "Автозагрузка", 2),
        button("Command1", Command1, 3960, "Выход", 5),
        button("Command3", Command3, 5280, "Назад", 4),
        button("Command2", Command2, 6600, "Дальше", 3),
    };
}

std::vector<ControlSpec> finishStep() {
    const TwipsRect frameRect{4440, 600, 3015, 2055};
    return {
        title({120, 120, 3255, 375}),
        label("Label2", Label2, {3720, 240, 4215, 255}, "Спасибо, что Вы выбрали нашу программу",
              kBoldFont),
        picture(),
        frame(frameRect, "Finish", kFinishFrameFont),
        checkBox("Check1", Check1, frameRect, {480, 720, 2775, 255}, "Read Me", 0),
        checkBox("Check2", Check2, frameRect, {480, 1200, 2415, 375}, "Запустить программу", 1),
        button("Command2", Command2, 3960, "Назад", 3),
        button("Command1", Command1, 6600, "Finish", 2),
    };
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
