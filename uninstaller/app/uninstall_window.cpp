#include "uninstaller/app/uninstall_window.h"

#include "common/win/message_box.h"
#include "common/win/program_folder.h"
#include "common/win/system_folders.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "setup/win/step_progress.h"
#include "setup/install_layout.h"
#include "uninstaller/app/console_text.h"
#include "uninstaller/app/uninstall_window_controls.h"

#include <stdexcept>

namespace zolvan::uninstaller {
namespace {

// A resizable frame without minimize and maximize buttons.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
constexpr const char *kCaption = "Удаление ZOLVAN";

// The uninstaller's own folder is the installation's folder.
uninstaller::RemovalContext loadContext() {
    uninstaller::RemovalContext context;
    context.installDir = setup::trimOneTrailingSeparator(win::programFolder());
    context.systemDir = win::systemFolder();
    // The Windows folder's Temp, which other users can add to but not change
    // what an administrator made there; the user's own Temp is theirs.
    context.tempDir = win::windowsFolder() + "\\Temp\\";
    return context;
}

} // namespace

UninstallWindow::UninstallWindow(HINSTANCE instance)
    : context_(loadContext()),
      shortcuts_(setup::joinPath(context_.systemDir, setup::kToolkitFile)) {
    create(instance,
           {.className = kWindowClass,
            .caption = kCaption,
            .style = kWindowStyle,
            .clientArea = {kClientWidthTwips, kClientHeightTwips},
            .creationError = "Не удалось создать окно"},
           uninstallWindowControls());
}

void UninstallWindow::show(int showCommand) {
    showFocused(showCommand, control(Command1));
}

void UninstallWindow::onCommand(int id, int code) {
    if (code == BN_CLICKED) {
        if (id == Command1) {
            removeInstallation();
        } else if (id == Command2) {
            DestroyWindow(handle());
        }
    }
}

std::optional<LRESULT> UninstallWindow::onMessage(UINT message, WPARAM, LPARAM) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return std::nullopt;
}

// The whole removal runs inside the click. A failure is shown before the
// input queued meanwhile is dropped.
void UninstallWindow::removeInstallation() {
    // The question's own message loop hands this window the clicks queued
    // before it: a double click's second one must not start a removal
    // inside this one.
    if (removing_) {
        return;
    }
    removing_ = true;
    try {
        uninstaller::runRemoval(context_, *this);
    } catch (const std::exception &error) {
        showError(error.what());
    }
    removing_ = false;
    // The window takes no input while it removes: clicks and keys queued
    // during the run's pauses would otherwise start another run.
    MSG discarded;
    while (PeekMessageW(&discarded, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
           PeekMessageW(&discarded, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
}

void UninstallWindow::deleteFile(const std::string &path) {
    DeleteFileW(win::widen(path).c_str());
}

bool UninstallWindow::removeShortcut(const std::string &folder, const std::string &name) {
    return shortcuts_.removeShortcut(folder, name);
}

void UninstallWindow::deleteKey(const std::string &subKey) {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, win::widen(subKey).c_str());
}

bool UninstallWindow::ask(const std::string &text, const std::string &caption) {
    return win::messageBox(handle(), text, caption, win::Buttons::OkCancel) == IDOK;
}

// The newest line is kept in view.
void UninstallWindow::log(const std::string &line) {
    HWND list = control(List1);
    const LRESULT index =
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::widen(line).c_str()));
    if (index >= 0) {
        SendMessageW(list, LB_SETTOPINDEX, WPARAM(index), 0);
    }
}

void UninstallWindow::resetProgress() {
    bar_.startRun();
}

void UninstallWindow::stepProgress() {
    setup::stepProgress(bar_, control(progBar), control(List1), setup::kUninstallerProgress);
}

void UninstallWindow::showError(const std::string &text) {
    win::messageBox(handle(), text, std::nullopt, win::Buttons::Ok, win::Icon::Stop);
}

std::optional<std::string> UninstallWindow::spellPath(const std::string &path) {
    return spellForConsole(path);
}

std::string UninstallWindow::beginScript(const std::string &parentDir,
                                         const std::vector<std::string> &headLines) {
    return script_.begin(parentDir, headLines);
}

void UninstallWindow::finishScript(const std::vector<std::string> &lines) {
    script_.finish(lines);
}

// The script deletes the agreed libraries at once, while this program still
// runs; the shortcut library must not be held then.
void UninstallWindow::startScript(const uninstaller::ScriptCommand &command) {
    shortcuts_.unload();
    uninstaller::startScript(command);
}

} // namespace zolvan::uninstaller
