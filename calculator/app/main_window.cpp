/*
 * Builds the main window, its menu and its filtered input boxes, and serves as the calculation's
 * host. Calculate reads every control into the model's input and runs `calculateDesign` with this
 * window as host, which may show messages, ask to continue or set the core section while it runs.
 * It then applies the outcome to the model and copies the model's results and command states back
 * to the boxes and menu. Menu commands open the design windows over the model's last design and
 * typed inputs. F1 is resolved from the highlighted menu item or the control under the help
 * request.
 */
#include "calculator/app/main_window.h"

#include "calculator/app/about_box.h"
#include "calculator/app/control_ids.h"
#include "calculator/app/input_box.h"
#include "calculator/app/main_window_controls.h"
#include "calculator/app/regulation_window.h"
#include "calculator/app/winding_window.h"
#include "calculator/app/wire_window.h"
#include "calculator/help/win/html_help.h"
#include "calculator/report/win/report_commands.h"
#include "common/win/message_box.h"
#include "common/win/wide.h"

#include <commctrl.h>

namespace zolvan::calculator {
namespace {

// No sizing border and no minimize or maximize box, so the fixed layout is never stretched.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_BORDER;
constexpr const char *kCaption = "Расчет сварочного трансформатора";
// Only these five edit boxes take the key filter; the result boxes are read-only and are left out.
constexpr int kInputBoxes[] = {main_window::MainsVoltage, main_window::OutputVoltage,
                               main_window::MaxWeldCurrent, main_window::CoreSection,
                               main_window::MaxInduction};

// Save, Print and the three Service items start greyed; `showModel` enables them from the model
// after each calculation. The bar's popup order File, Service, Help is the index order that
// `menuHelpContext` maps for popups.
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
    AppendMenuW(service, MF_STRING | MF_GRAYED, MSwinding, win::widen("Намотка и потери…").c_str());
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

// Any value other than Stop or Information, None included, becomes no icon.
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

// `curDir_` is declared before `reports_`, so it is already moved in when `reports_` is built from
// it.
MainWindow::MainWindow(HINSTANCE instance, std::string curDir, win::SingleInstance &running)
    : curDir_(std::move(curDir)), running_(running), reports_(curDir_) {
    // The menu is created first so that it can be given to the window at creation.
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

    // Each list gets its two items and shows the first of them, index 0, from the start.
    const std::pair<int, const std::array<const char *, 2> *> lists[] = {
        {main_window::PrimaryMaterial, &kWireMaterials},
        {main_window::SecondaryMaterial, &kWireMaterials},
        {main_window::CoreType, &kCoreTypes}};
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
    // Until the window is first deactivated, the focus goes to the mains voltage box.
    lastFocus_ = control(main_window::MainsVoltage);
}

void MainWindow::show(int showCommand) {
    showFocused(showCommand, lastFocus_);
}

std::optional<LRESULT> MainWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        // Give the focus back where it was when the window is activated again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Only a focused control of this window is remembered, so a focus in another window
            // never becomes the one restored here.
            if (HWND focus = GetFocus(); focus && IsChild(handle(), focus)) {
                lastFocus_ = focus;
            }
        }
        break;
    case WM_SETFOCUS:
        // The window itself never keeps the focus; it passes it to the remembered control.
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
        // For a menu item, the context is the one `menuSelected` recorded while it was
        // highlighted, or 0 if none is recorded.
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
        // Ends the message loop that `wWinMain` runs.
        PostQuitMessage(0);
        return 0;
    }
    return std::nullopt;
}

void MainWindow::onCommand(int id, int code) {
    switch (id) {
    // Only the max weld current box reacts to typing; the other boxes are read when Calculate is
    // pressed.
    case main_window::MaxWeldCurrent:
        if (code == EN_CHANGE) {
            currentChanged();
        }
        break;
    case main_window::Calculate:
        if (code == BN_CLICKED) {
            calculate();
        }
        break;
    case main_window::Exit:
    case MFexit:
        // Destroying the window leads to WM_DESTROY, which releases the running flag and quits.
        DestroyWindow(handle());
        break;
    case MFsave:
        // A greyed item can still be sent its command; it stays inert until enabled.
        if (model_.reportCommandsEnabled) {
            // The saver receives a callback that reads the texts, not the texts themselves.
            reports_.save(handle(), [this] { return readReportTexts(); });
        }
        break;
    case MFprint:
        if (model_.reportCommandsEnabled) {
            printReport(readReportTexts());
        }
        break;
    case MSwire:
        // These commands dereference the model's last design, so they are guarded by the same test
        // that enables their menu items.
        if (model_.designWindowsEnabled()) {
            showWireWindow(handle(), curDir_, *model_.lastDesign, model_.typedInputs);
        }
        break;
    case MSregulation:
        if (model_.designWindowsEnabled()) {
            showRegulationWindow(handle(), curDir_, *model_.lastDesign, model_.typedInputs);
        }
        break;
    case MSwinding:
        if (model_.designWindowsEnabled()) {
            showWindingWindow(handle(), curDir_, *model_.lastDesign, model_.typedInputs);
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
    // For a popup, `item` is the popup's index in the bar, which is why the popup flag is passed
    // on.
    highlightedMenuHelp_ = menuHelpContext(item, (flags & MF_POPUP) != 0);
}

void MainWindow::currentChanged() {
    // The core type is read before the current, so the model's check works with the list as shown
    // now.
    model_.input.coreType = selection(main_window::CoreType);
    if (model_.currentChanged(text(main_window::MaxWeldCurrent))) {
        // Only when the model reports a change does the suggested core section replace the box's
        // text.
        setText(main_window::CoreSection, model_.input.coreSection);
    }
}

void MainWindow::calculate() {
    model_.input = readInput();
    const DesignOutcome outcome = calculateDesign(model_.input, *this);
    // The outcome may name an input box to blame, which gets the focus after the results are
    // shown.
    const std::optional<InputBox> focus = model_.apply(outcome);
    showModel();
    if (focus) {
        SetFocus(control(inputBoxId(*focus)));
    }
}

void MainWindow::showModel() {
    // Row i of `kResultRows` and entry i of `model_.results` describe the same result, and
    // `resultBoxId` finds its box.
    for (std::size_t i = 0; i < kResultRows.size(); ++i) {
        setText(resultBoxId(kResultRows[i].field), model_.results[i]);
    }
    const UINT state = model_.reportCommandsEnabled ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu_, MFsave, MF_BYCOMMAND | state);
    EnableMenuItem(menu_, MFprint, MF_BYCOMMAND | state);
    const UINT designState = model_.designWindowsEnabled() ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu_, MSwire, MF_BYCOMMAND | designState);
    EnableMenuItem(menu_, MSregulation, MF_BYCOMMAND | designState);
    EnableMenuItem(menu_, MSwinding, MF_BYCOMMAND | designState);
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
    setText(main_window::CoreSection, text);
    // Repaints the box at once, so its new text shows before control returns to the message loop.
    UpdateWindow(control(main_window::CoreSection));
}

ListSelection MainWindow::selection(int comboId) const {
    // CB_GETCURSEL gives -1 when no item is selected, and that value is kept in the 16-bit index.
    const auto index = SendMessageW(control(comboId), CB_GETCURSEL, 0, 0);
    return {static_cast<std::int16_t>(index), text(comboId)};
}

DesignInput MainWindow::readInput() const {
    DesignInput input;
    input.mainsVoltage = text(main_window::MainsVoltage);
    input.outputVoltage = text(main_window::OutputVoltage);
    input.maxWeldCurrent = text(main_window::MaxWeldCurrent);
    input.coreSection = text(main_window::CoreSection);
    input.maxInduction = text(main_window::MaxInduction);
    input.primaryMaterial = selection(main_window::PrimaryMaterial);
    input.secondaryMaterial = selection(main_window::SecondaryMaterial);
    input.coreType = selection(main_window::CoreType);
    return input;
}

// The lists are read as their shown texts, not indexes, so the report names the chosen material
// and core type.
ReportTexts MainWindow::readReportTexts() const {
    ReportTexts texts;
    texts.mainsVoltage = text(main_window::MainsVoltage);
    texts.outputVoltage = text(main_window::OutputVoltage);
    texts.maxWeldCurrent = text(main_window::MaxWeldCurrent);
    texts.coreSection = text(main_window::CoreSection);
    texts.primaryMaterial = text(main_window::PrimaryMaterial);
    texts.secondaryMaterial = text(main_window::SecondaryMaterial);
    texts.coreType = text(main_window::CoreType);
    texts.maxInduction = text(main_window::MaxInduction);
    texts.overallPower = text(main_window::OverallPower);
    texts.requiredPower = text(main_window::RequiredPower);
    texts.primaryTurns = text(main_window::PrimaryTurns);
    texts.secondaryTurns = text(main_window::SecondaryTurns);
    texts.primaryWireSection = text(main_window::PrimaryWireSection);
    texts.secondaryWireSection = text(main_window::SecondaryWireSection);
    texts.primaryMaxCurrent = text(main_window::PrimaryMaxCurrent);
    return texts;
}

} // namespace zolvan::calculator
