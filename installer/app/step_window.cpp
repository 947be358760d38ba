#include "installer/app/step_window.h"

#include "common/win/message_box.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/system_folders.h"
#include "common/win/code_page.h"
#include "common/win/wide.h"
#include "installer/app/extract_item.h"
#include "installer/app/resource_ids.h"
#include "installer/app/setup_actions.h"
#include "installer/app/step_controls.h"
#include "installer/app/step_ids.h"
#include "installer/app/wizard.h"
#include "setup/folder_trust.h"
#include "installer/core/launcher.h"
#include "setup/refusal.h"
#include "installer/core/shortcut_texts.h"
#include "setup/win/destination_folder.h"
#include "setup/win/install_entry.h"
#include "setup/win/known_folder.h"
#include "setup/win/step_progress.h"

#include <knownfolders.h>

namespace zolvan::installer {
namespace {

// Sizable, as the user may resize a step; the next step takes that size.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;

constexpr const char *kCreateQuestion = "Такая папка не существует. Создать?";
constexpr const char *kCreateCaption = "Создать?";
constexpr const char *kMoveCaption = "Перенести?";

std::string moveQuestion(const std::string &from, const std::string &to) {
    return "ZOLVAN уже установлена в папке \"" + from + "\". Перенести ее в \"" + to + "\"?";
}

// The system's own Program Files with the product's folder: "C:\Program
// Files\ZOLVAN" on a standard Windows.
std::string defaultDestination() {
    return setup::defaultDestDir(setup::knownFolder(FOLDERID_ProgramFiles, "папку Program Files"));
}

} // namespace

StepWindow::StepWindow(Wizard &wizard, Step step) : wizard_(wizard), step_(step) {
    create(
        wizard.instance(),
        {.className = kStepWindowClass,
         .caption = stepCaption(step),
         .style = kWindowStyle,
         .clientArea = {kClientWidthTwips, kClientHeightTwips},
         .keepsSizeOnDpiChange = true,
         .creationError = "Не удалось создать окно шага " + std::to_string(static_cast<int>(step)),
         .iconId = kInstallerIconId},
        stepControls(step));
}

StepWindow::~StepWindow() {
    retire();
}

void StepWindow::retire() {
    if (handle()) {
        retiring_ = true;
        DestroyWindow(handle());
    }
}

void StepWindow::load() {
    switch (step_) {
    case Step::Licence:
        loadLicence();
        break;
    case Step::Destination:
        loadDestination();
        break;
    case Step::Shortcuts:
    case Step::Finish:
        break; // every box starts unticked
    }
}

void StepWindow::show(int showCommand) {
    // The first tab stop; on step 1 that is "Принимаю".
    showFocused(showCommand, GetNextDlgTabItem(handle(), nullptr, FALSE));
}

std::optional<LRESULT> StepWindow::onMessage(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.CtlID == static_cast<UINT>(Picture1)) {
            paintPicture(item);
            return TRUE;
        }
        break;
    }
    case WM_DESTROY:
        // Closing a step window ends the installer, without that step's work.
        if (!retiring_) {
            wizard_.end(kWorkerLeft);
        }
        return 0;
    }
    return std::nullopt;
}

// What was written before the failure stays; the installer ends.
void StepWindow::onFailure(const std::string &what) {
    TableWindow::onFailure(what);
    wizard_.end(kWorkerFailed);
}

void StepWindow::onCommand(int id, int code) {
    if (code == BN_CLICKED) {
        const StepButtonIds buttons = stepButtonIds(step_);
        if (id == buttons.exit) {
            wizard_.end(kWorkerLeft);
            return;
        }
        if (id == buttons.back) {
            wizard_.moveTo(*target(step_, StepButton::Back));
            return;
        }
    }
    switch (step_) {
    case Step::Licence:
        if (id == Text1 && code == EN_SETFOCUS) {
            SetFocus(control(Command2)); // the licence is read, not edited
        } else if (id == Command2 && code == BN_CLICKED) {
            acceptance_.accept();
            EnableWindow(control(Command1), acceptance_.nextEnabled());
        } else if (id == Command1 && code == BN_CLICKED && acceptance_.nextEnabled()) {
            wizard_.moveTo(*target(step_, StepButton::Forward));
        }
        break;
    case Step::Destination:
        if (id == Text1 && code == EN_CHANGE) {
            wizard_.destDir() = text(Text1);
            showFreeSpace();
        } else if (id == Command5 && code == BN_CLICKED) {
            browse();
        } else if (id == Command2 && code == BN_CLICKED) {
            copyFiles();
        }
        break;
    case Step::Shortcuts:
        if (id == Command2 && code == BN_CLICKED) {
            createShortcuts();
        }
        break;
    case Step::Finish:
        if (id == Command1 && code == BN_CLICKED) {
            finish();
        }
        break;
    }
}

void StepWindow::paintPicture(const DRAWITEMSTRUCT &item) const {
    const HBITMAP picture = wizard_.picture();
    const RECT &r = item.rcItem;
    if (!picture) {
        FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    BITMAP size;
    GetObjectW(picture, sizeof size, &size);
    HDC source = CreateCompatibleDC(item.hDC);
    const HGDIOBJ old = SelectObject(source, picture);
    SetStretchBltMode(item.hDC, HALFTONE);
    StretchBlt(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0,
               size.bmWidth, size.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// The licence straight from the installer's own image: nothing is written
// beside the installer or read back from there.
void StepWindow::loadLicence() {
    EnableWindow(control(Command1), acceptance_.nextEnabled());
    const std::vector<std::uint8_t> licence =
        loadPayloadItem(GetModuleHandleW(nullptr), setup::PayloadItem::Licence);
    setText(Text1, licenceText(std::string_view(reinterpret_cast<const char *>(licence.data()),
                                                licence.size())));
}

// An installation that is there already is proposed: installing it
// elsewhere moves it.
void StepWindow::loadDestination() {
    setText(Text1, setup::installedFolder().value_or(defaultDestination()));
    wizard_.destDir() = text(Text1);
    showFreeSpace();
}

void StepWindow::showFreeSpace() {
    setText(Label2, freeSpaceLabel(wizard_.destDir()));
}

void StepWindow::browse() {
    setText(Text1, setup::destDirFromPickedFolder(browseForFolder(handle())));
    showFreeSpace();
}

// The folder is judged before anything is made, its missing levels found
// by that judgement, before the questions; the copying is one transaction: it
// completes, or the machine is as it was and the box says so, and step 2
// stays for another choice.
void StepWindow::copyFiles() {
    std::string &destDir = wizard_.destDir();
    destDir = text(Text1);
    const std::optional<std::string> previous = setup::installedFolder();
    setup::Destination chosen;
    try {
        chosen = setup::DestinationFolder::judge(destDir);
    } catch (const setup::Refusal &refusal) {
        win::messageBox(handle(), refusal.what(), std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        return;
    }
    if (previous && folderExists(*previous) && !setup::sameFolder(*previous, destDir) &&
        win::messageBox(handle(), moveQuestion(*previous, destDir), std::string(kMoveCaption),
                        win::Buttons::OkCancel, win::Icon::None) != IDOK) {
        return;
    }
    if (!chosen.newLevels.empty() &&
        win::messageBox(handle(), kCreateQuestion, std::string(kCreateCaption),
                        win::Buttons::OkCancel, win::Icon::None) != IDOK) {
        return;
    }
    const StepOutcome outcome =
        installFiles({chosen, win::systemFolder(), previous}, wizard_.host(), *this);
    if (!outcome.done) {
        setText(Label4, " ");
        setText(Label5, "");
        win::messageBox(handle(), outcome.message, std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        return;
    }
    if (!outcome.message.empty()) {
        win::messageBox(handle(), outcome.message, std::nullopt, win::Buttons::Ok,
                        win::Icon::Information);
    }
    wizard_.moveTo(*target(step_, StepButton::Forward));
}

void StepWindow::startRun() {
    bar_.startRun();
}

void StepWindow::stepProgress() {
    setup::stepProgress(bar_, control(pb), control(Label5), setup::kInstallerProgress);
}

void StepWindow::showCopying() {
    setText(Label4, std::string(kCopyingText));
    UpdateWindow(control(Label4));
}

void StepWindow::showFile(const std::string &path) {
    setText(Label5, path);
}

// All or none; when they cannot be made, step 3 stays, and the user may go
// on without shortcuts.
void StepWindow::createShortcuts() {
    const setup::ShortcutOptions options{ticked(Check1), ticked(Check2), ticked(Check3)};
    StepOutcome outcome;
    try {
        outcome = makeShortcuts(
            ansiShortcutCalls(setup::shortcutCalls(options, wizard_.destDir()),
                              [](std::string_view text) { return win::toCodePage(text, CP_ACP); }),
            wizard_.host());
    } catch (const setup::Refusal &refusal) {
        outcome = {false, refusal.what()};
    }
    if (!outcome.done) {
        win::messageBox(handle(), outcome.message, std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        return;
    }
    wizard_.moveTo(*target(step_, StepButton::Forward));
}

// Everything was written and registered by steps 2 and 3. The readme and
// the calculator are opened by the launcher, never with administrator
// rights, once this elevated process has ended: its exit code says which.
void StepWindow::finish() {
    wizard_.end(finishedExitCode({ticked(Check1), ticked(Check2)}));
}

bool StepWindow::ticked(int id) const {
    return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace zolvan::installer
