#include "calculator/app/main_window.h"

#include "calculator/app/about_box.h"
#include "calculator/app/control_ids.h"
#include "calculator/app/input_box.h"
#include "calculator/app/main_window_controls.h"
#include "calculator/app/regulation_window.h"
#include "calculator/app/wire_window.h"
#include "calculator/help/win/html_help.h"
#include "calculator/report/win/report_commands.h"
#include "common/win/message_box.h"
#include "common/win/wide.h"

#include <commctrl.h>

namespace zolvan::calculator {
namespace {

constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_BORDER;
constexpr const char *kCaption = "Расчет сварочного трансформатора";
constexpr int kInputBoxes[] = {Text4, Text3, Text2, Text1, Text10};

HMENU createMenu() {
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING | MF_GRAYED, MFsave, win::widen("Записать на диск").c_str());
    AppendMenuW(file, MF_STRING | MF_GRAYED, MFprint, win::widen("Распечатать").c_str());
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, MFexit, win::widen("Выход").c_str());
    HMENU service = CreatePopupMenu();
    AppendMenuW(service, MF_STRING | MF_GRAYED, MSwire,
                win::widen("Провод и окно сердечника…").c_str());
    AppendMenuW(service, MF_STRING | MF_GRAYED, MSregulation,
                win::widen("Регулировка тока…").c_str());
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, MHelpHTML, win::widen("Помощь").c_str());
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(help, MF_STRING, MHabout, win::widen("О программе").c_str());
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), win::widen("Файл").c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(service), win::widen("Сервис").c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), win::widen("Помощь").c_str());
    return bar;
}

win::Icon iconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return win::Icon::Stop;
    case MessageIcon::Information:
        return win::Icon::Information;
    case MessageIcon::None:
        break;
    }
    return win::Icon::None;
}

} // namespace

MainWindow::MainWindow(HINSTANCE instance, std::string curDir, win::SingleInstance &running)
    : curDir_(std::move(curDir)), running_(running), reports_(curDir_) {
    menu_ = createMenu();
    // The designed size holds the controls with even margins only as the
    // client area; as the outer size it would cut off the buttons.
    create(instance,
           {.className = kMainWindowClass,
            .caption = kCaption,
            .style = kWindowStyle,
            .clientArea = {kClientWidthTwips, kClientHeightTwips},
            .creationError = "Не удалось создать главное окно"},
           mainWindowControls(), nullptr, menu_);

    const std::pair<int, const std::array<const char *, 2> *> lists[] = {
        {Combo1, &kWireMaterials}, {Combo2, &kWireMaterials}, {Combo3, &kCoreTypes}};
    for (const auto &[id, items] : lists) {
        for (const char *item : *items) {
            SendMessageW(control(id), CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(win::widen(item).c_str()));
        }
        SendMessageW(control(id), CB_SETCURSEL, 0, 0);
    }
    for (const int id : kInputBoxes) {
        filterKeys(control(id));
    }
    lastFocus_ = control(Text4);
}

void MainWindow::show(int showCommand) {
    showFocused(showCommand, lastFocus_);
}

std::optional<LRESULT> MainWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        // Give the focus back where it was when the window is activated again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(handle(), focus)) {
                lastFocus_ = focus;
            }
        }
        break;
    case WM_SETFOCUS:
        SetFocus(lastFocus_);
        return 0;
    case WM_MENUSELECT:
        menuSelected(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_HELP: {
        // F1 is answered here only: the system sends WM_HELP for the key
        // press with the window that had the focus then, while a look at the
        // focus now could find the help window.
        const auto *info = reinterpret_cast<const HELPINFO *>(lParam);
        int context = 0;
        if (info->iContextType == HELPINFO_MENUITEM) {
            context = highlightedMenuHelp_.value_or(0);
        } else if (const win::ControlSpec *spec =
                       controls().find(static_cast<HWND>(info->hItemHandle))) {
            context = spec->helpContext; // 0, the first page, for controls without one
        }
        openHelp(curDir_, context);
        return TRUE;
    }
    case WM_DESTROY:
        // With its window the program is gone for the user, while the
        // process may take a moment more to end: a new start must not wait.
        running_.release();
        PostQuitMessage(0);
        return 0;
    }
    return std::nullopt;
}

void MainWindow::onCommand(int id, int code) {
    switch (id) {
    case Text2:
        if (code == EN_CHANGE) {
            currentChanged();
        }
        break;
    case cndCalc:
        if (code == BN_CLICKED) {
            calculate();
        }
        break;
    case cndExit:
    case MFexit:
        DestroyWindow(handle());
        break;
    case MFsave:
        // A greyed item can still be sent its command; it stays inert until enabled.
        if (model_.reportCommandsEnabled) {
            reports_.save(handle(), [this] { return readReportTexts(); });
        }
        break;
    case MFprint:
        if (model_.reportCommandsEnabled) {
            printReport(readReportTexts());
        }
        break;
    case MSwire:
        if (model_.designWindowsEnabled()) {
            showWireWindow(handle(), curDir_, *model_.lastDesign, model_.typedInputs);
        }
        break;
    case MSregulation:
        if (model_.designWindowsEnabled()) {
            showRegulationWindow(handle(), curDir_, *model_.lastDesign, model_.typedInputs);
        }
        break;
    case MHelpHTML:
        openHelp(curDir_, 0);
        break;
    case MHabout:
        showAboutBox(handle(), curDir_);
        break;
    default:
        break;
    }
}

void MainWindow::menuSelected(UINT item, UINT flags, HMENU menu) {
    if (flags == 0xFFFF && !menu) {
        highlightedMenuHelp_.reset(); // the menu closed
        return;
    }
    highlightedMenuHelp_ = menuHelpContext(item, (flags & MF_POPUP) != 0);
}

void MainWindow::currentChanged() {
    model_.input.coreType = selection(Combo3);
    if (model_.currentChanged(text(Text2))) {
        setText(Text1, model_.input.coreSection);
    }
}

void MainWindow::calculate() {
    model_.input = readInput();
    const DesignOutcome outcome = calculateDesign(model_.input, *this);
    const std::optional<InputBox> focus = model_.apply(outcome);
    showModel();
    if (focus) {
        SetFocus(control(inputBoxId(*focus)));
    }
}

void MainWindow::showModel() {
    for (std::size_t i = 0; i < kResultRows.size(); ++i) {
        setText(resultBoxId(kResultRows[i].field), model_.results[i]);
    }
    const UINT state = model_.reportCommandsEnabled ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu_, MFsave, MF_BYCOMMAND | state);
    EnableMenuItem(menu_, MFprint, MF_BYCOMMAND | state);
    const UINT designState = model_.designWindowsEnabled() ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu_, MSwire, MF_BYCOMMAND | designState);
    EnableMenuItem(menu_, MSregulation, MF_BYCOMMAND | designState);
}

void MainWindow::showMessage(const std::string &text, const std::optional<std::string> &caption,
                             MessageIcon icon) {
    win::messageBox(handle(), text, caption, win::Buttons::Ok, iconOf(icon));
}

bool MainWindow::askContinue(const std::string &text, const std::optional<std::string> &caption) {
    return win::messageBox(handle(), text, caption, win::Buttons::OkCancel, win::Icon::None) ==
           IDOK;
}

void MainWindow::showCoreSection(const std::string &text) {
    setText(Text1, text);
    UpdateWindow(control(Text1));
}

ListSelection MainWindow::selection(int comboId) const {
    const auto index = SendMessageW(control(comboId), CB_GETCURSEL, 0, 0);
    return {static_cast<std::int16_t>(index), text(comboId)};
}

DesignInput MainWindow::readInput() const {
    DesignInput input;
    input.mainsVoltage = text(Text4);
    input.outputVoltage = text(Text3);
    input.maxWeldCurrent = text(Text2);
    input.coreSection = text(Text1);
    input.maxInduction = text(Text10);
    input.primaryMaterial = selection(Combo1);
    input.secondaryMaterial = selection(Combo2);
    input.coreType = selection(Combo3);
    return input;
}

ReportTexts MainWindow::readReportTexts() const {
    ReportTexts texts;
    texts.mainsVoltage = text(Text4);
    texts.outputVoltage = text(Text3);
    texts.maxWeldCurrent = text(Text2);
    texts.coreSection = text(Text1);
    texts.primaryMaterial = text(Combo1);
    texts.secondaryMaterial = text(Combo2);
    texts.coreType = text(Combo3);
    texts.maxInduction = text(Text10);
    texts.overallPower = text(Text5);
    texts.requiredPower = text(Text11);
    texts.primaryTurns = text(Text6);
    texts.secondaryTurns = text(Text7);
    texts.primaryWireSection = text(Text8);
    texts.secondaryWireSection = text(Text9);
    texts.primaryMaxCurrent = text(Text12);
    return texts;
}

} // namespace zolvan::calculator
