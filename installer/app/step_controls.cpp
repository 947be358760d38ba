/*
 * Builds, for each of the four steps, the table of controls its window is made from: designed
 * name, id by role, kind, rectangle in twips, text, style, font and tab place. Shared pieces such
 * as the title font, the welder's rectangle and the bottom button row are constants, so every step
 * lines them up alike. Check boxes are designed inside their frame and moved into client
 * coordinates by adding the frame's corner. stepControls picks the table for a step.
 */
#include "installer/app/step_controls.h"

#include "installer/app/step_ids.h"

namespace zolvan::installer {
namespace {

using win::ControlKind;
using win::ControlSpec;

// Each font asks for RUSSIAN_CHARSET, so the Cyrillic captions in these tables draw with glyphs of
// that character set.
constexpr win::FontSpec kTitleFont{"Times New Roman", 1200, true, RUSSIAN_CHARSET};
constexpr win::FontSpec kBoldFont{"MS Sans Serif", 825, true, RUSSIAN_CHARSET};
constexpr win::FontSpec kFinishFrameFont{"MS Sans Serif", 975, true, RUSSIAN_CHARSET};

// The welder; the window paints it (SS_OWNERDRAW), scaled to the box.
constexpr TwipsRect kWelderRect{120, 720, 3660, 4065};

// The row of buttons at the bottom: exit (or back on step 4) on the left,
// back in the middle, forward on the right.
constexpr int kButtonTop = 4440;
// Only the exit button on step 1 is wider; it passes 1095 to buttonRect instead of this width.
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;
// Every button shares the top and the height, and only the left edge varies. Example:
// buttonRect(5280) gives {5280, 4440, 975, 375}, whose bottom at 4815 stays inside the 4980-twip
// client height.
constexpr TwipsRect buttonRect(int left, int width = kButtonWidth) {
    return {left, kButtonTop, width, kButtonHeight};
}

// Check boxes are designed relative to their frame; the table wants the
// client area's corner.
constexpr TwipsRect inFrame(const TwipsRect &frame, TwipsRect rect) {
    // Only the corner moves; width and height pass through. Example: the Desktop box at {240, 480}
    // inside the frame at {4080, 720} lands at {4320, 1200} in the client area.
    rect.left += frame.left;
    rect.top += frame.top;
    return rect;
}

// Tab order puts Accept first, then Next, Exit and last the read-only licence text. Exit is the
// wider button, 1095 twips against 975.
std::vector<ControlSpec> licenceStep() {
    // clang-format off
    return {
        {.name = "Label1", .id = every_step::Title, .rect = {120, 120, 3735, 375},
         .text = std::string(kProductTitle), .font = kTitleFont},
        {.name = "Picture1", .id = every_step::Welder, .kind = ControlKind::Picture,
         .rect = kWelderRect, .style = SS_OWNERDRAW},
        {.name = "Text1", .id = licence::Text, .kind = ControlKind::Edit,
         .rect = {3960, 720, 3615, 3495},
         .style = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, .tabPlace = 3},
        {.name = "Command3", .id = licence::Exit, .kind = ControlKind::Button,
         .rect = buttonRect(3960, 1095), .text = "Выход", .tabPlace = 2},
        {.name = "Command2", .id = licence::Accept, .kind = ControlKind::Button,
         .rect = buttonRect(5280), .text = "Принимаю", .tabPlace = 0},
        {.name = "Command1", .id = licence::Next, .kind = ControlKind::Button,
         .rect = buttonRect(6600), .text = "Дальше", .tabPlace = 1},
    };
    // clang-format on
}

// Tab order runs Folder, Browse, Next, Back, Exit. The labels, the heading and the progress
// picture are given no tab place. The folder edit starts with the default destination.
std::vector<ControlSpec> destinationStep() {
    // clang-format off
    return {
        {.name = "Label1", .id = every_step::Title, .rect = {240, 120, 3375, 375},
         .text = std::string(kProductTitle), .font = kTitleFont},
        {.name = "Picture1", .id = every_step::Welder, .kind = ControlKind::Picture,
         .rect = kWelderRect, .style = SS_OWNERDRAW},
        {.name = "Label3", .id = destination::Heading, .rect = {4200, 720, 3255, 255},
         .text = "Выберите директорию установки", .font = kBoldFont},
        {.name = "Text1", .id = destination::Folder, .kind = ControlKind::Edit,
         .rect = {3960, 1200, 3615, 375}, .text = std::string(setup::kDefaultDestDir),
         .tabPlace = 0},
        {.name = "Command5", .id = destination::Browse, .kind = ControlKind::Button,
         .rect = {6360, 1680, 1215, 375}, .text = "Browse", .tabPlace = 1},
        {.name = "Label2", .id = destination::FreeSpace, .rect = {3960, 1800, 1935, 255}},
        {.name = "pb", .id = destination::Progress, .kind = ControlKind::Picture,
         .rect = {3960, 2400, 3495, 135}},
        {.name = "Label4", .id = destination::Copying, .rect = {3960, 3000, 1935, 255},
         .text = " "},
        // One line, with the middle of a long path left out so that the
        // file's name always shows.
        {.name = "Label5", .id = destination::File, .rect = {3960, 3600, 3615, 255},
         .style = SS_PATHELLIPSIS},
        {.name = "Command4", .id = destination::Exit, .kind = ControlKind::Button,
         .rect = buttonRect(3960), .text = "Выход", .tabPlace = 4},
        {.name = "Command3", .id = destination::Back, .kind = ControlKind::Button,
         .rect = buttonRect(5280), .text = "Назад", .tabPlace = 3},
        {.name = "Command2", .id = destination::Next, .kind = ControlKind::Button,
         .rect = buttonRect(6600), .text = "Дальше", .tabPlace = 2},
    };
    // clang-format on
}

// The frame and its three boxes share frameRect, so moving the frame moves the boxes with it
// through inFrame.
std::vector<ControlSpec> shortcutsStep() {
    constexpr TwipsRect frameRect{4080, 720, 3255, 1815};
    // clang-format off
    return {
        {.name = "Label1", .id = every_step::Title, .rect = {120, 240, 3735, 375},
         .text = std::string(kProductTitle), .font = kTitleFont},
        {.name = "Picture1", .id = every_step::Welder, .kind = ControlKind::Picture,
         .rect = kWelderRect, .style = SS_OWNERDRAW},
        {.name = "Frame1", .id = shortcuts::Frame, .kind = ControlKind::GroupBox, .rect = frameRect,
         .text = "Создать ярлык"},
        {.name = "Check1", .id = shortcuts::Desktop, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {240, 480, 2775, 255}), .text = "На Рабочем столе",
         .tabPlace = 0, .frameId = shortcuts::Frame},
        {.name = "Check2", .id = shortcuts::Programs, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {240, 840, 2655, 255}), .text = "Старт\\Программы",
         .tabPlace = 1, .frameId = shortcuts::Frame},
        {.name = "Check3", .id = shortcuts::Startup, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {240, 1200, 2655, 255}), .text = "Автозагрузка",
         .tabPlace = 2, .frameId = shortcuts::Frame},
        {.name = "Command1", .id = shortcuts::Exit, .kind = ControlKind::Button,
         .rect = buttonRect(3960), .text = "Выход", .tabPlace = 5},
        {.name = "Command3", .id = shortcuts::Back, .kind = ControlKind::Button,
         .rect = buttonRect(5280), .text = "Назад", .tabPlace = 4},
        {.name = "Command2", .id = shortcuts::Next, .kind = ControlKind::Button,
         .rect = buttonRect(6600), .text = "Дальше", .tabPlace = 3},
    };
    // clang-format on
}

// The middle button slot at 5280 stays empty on this step. Tab order is Read Me, Run, Finish, then
// Back.
std::vector<ControlSpec> finishStep() {
    constexpr TwipsRect frameRect{4440, 600, 3015, 2055};
    // clang-format off
    return {
        {.name = "Label1", .id = every_step::Title, .rect = {120, 120, 3255, 375},
         .text = std::string(kProductTitle), .font = kTitleFont},
        {.name = "Label2", .id = finish::Thanks, .rect = {3720, 240, 4215, 255},
         .text = "Спасибо, что Вы выбрали нашу программу", .font = kBoldFont},
        {.name = "Picture1", .id = every_step::Welder, .kind = ControlKind::Picture,
         .rect = kWelderRect, .style = SS_OWNERDRAW},
        {.name = "Frame1", .id = finish::Frame, .kind = ControlKind::GroupBox, .rect = frameRect,
         .text = "Finish", .font = kFinishFrameFont},
        {.name = "Check1", .id = finish::ReadMe, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {480, 720, 2775, 255}), .text = "Read Me", .tabPlace = 0,
         .frameId = finish::Frame},
        {.name = "Check2", .id = finish::Run, .kind = ControlKind::CheckBox,
         .rect = inFrame(frameRect, {480, 1200, 2415, 375}), .text = "Запустить программу",
         .tabPlace = 1, .frameId = finish::Frame},
        {.name = "Command2", .id = finish::Back, .kind = ControlKind::Button,
         .rect = buttonRect(3960), .text = "Назад", .tabPlace = 3},
        {.name = "Command1", .id = finish::Finish, .kind = ControlKind::Button,
         .rect = buttonRect(6600), .text = "Finish", .tabPlace = 2},
    };
    // clang-format on
}

} // namespace

// Each of the four Step values has its own table; a value outside them falls through to an empty
// table.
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

} // namespace zolvan::installer
