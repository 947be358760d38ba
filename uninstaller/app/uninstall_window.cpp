#include "uninstaller/app/uninstall_window.h"

#include "common/win/message_box.h"
#include "common/win/owner.h"
#include "common/win/program_folder.h"
#include "common/win/system_folders.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "setup/install_layout.h"
#include "setup/win/file_removal.h"
#include "setup/win/install_entry.h"
#include "setup/win/shortcut_files.h"
#include "setup/win/step_progress.h"
#include "uninstaller/app/console_text.h"
#include "uninstaller/app/uninstall_window_controls.h"

// kCarriedToolkitDigest: the digest of the VB5StKit.dll this build carries.
#include "toolkit_digest.h"

#include <algorithm>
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
    : context_(loadContext()), removal_(context_),
      shortcuts_(setup::joinPath(context_.systemDir, setup::kToolkitFile), kCarriedToolkitDigest) {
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
        removal_.run(*this);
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

namespace {

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// One the system will not let go is in use when no one may write it either:
// a program runs from it or holds it open.
uninstaller::FileResult failed(DWORD error) {
    using Kind = uninstaller::FileResult::Kind;
    if (isMissing(error)) {
        return {Kind::Missing, {}};
    }
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        error == ERROR_USER_MAPPED_FILE) {
        return {Kind::InUse, {}};
    }
    return {Kind::Refused, win::systemErrorText(error) + "."};
}

// The attributes put back through the held handle; times left as they are.
void restoreAttributes(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes;
    SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

} // namespace

std::optional<std::string> UninstallWindow::entryFolder() {
    return setup::installedFolder();
}

bool UninstallWindow::sameFolder(const std::string &a, const std::string &b) {
    return setup::sameFolder(a, b);
}

void UninstallWindow::holdFolder(const std::string &folder) {
    folder_.emplace(setup::DestinationFolder::hold(folder));
}

// Open for deletion and for writing, which a running program refuses, and
// shared with no one; a read-only file loses that attribute first. A link
// is claimed itself, not what it leads to.
uninstaller::FileResult UninstallWindow::claimFile(const std::string &path) {
    const std::wstring file = win::widen(path);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return failed(GetLastError());
    }
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly &&
        !SetFileAttributesW(file.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY))) {
        return failed(GetLastError());
    }
    win::FileHandle claimed(
        CreateFileW(file.c_str(), DELETE | FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES, 0, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!claimed) {
        const DWORD error = GetLastError();
        if (readOnly) {
            SetFileAttributesW(file.c_str(), attributes);
        }
        return failed(error);
    }
    claims_.push_back({path, std::move(claimed), readOnly ? attributes : 0});
    return {};
}

uninstaller::FileResult UninstallWindow::deleteClaimed(const std::string &path) {
    const auto claim = std::ranges::find(claims_, path, &Claim::path);
    if (claim == claims_.end()) {
        throw std::logic_error("not claimed: " + path);
    }
    FILE_DISPOSITION_INFO dispose{TRUE};
    if (!SetFileInformationByHandle(claim->file.get(), FileDispositionInfo, &dispose,
                                    sizeof dispose)) {
        return failed(GetLastError());
    }
    claims_.erase(claim); // the file goes with the handle
    return {};
}

void UninstallWindow::releaseClaims() {
    for (const Claim &claim : claims_) {
        if (claim.attributes != 0) {
            restoreAttributes(claim.file.get(), claim.attributes);
        }
    }
    claims_.clear();
}

// Whatever its attributes.
uninstaller::FileResult UninstallWindow::deleteFile(const std::string &path) {
    const DWORD error = setup::deleteWhateverAttributes(path);
    return error == ERROR_SUCCESS ? uninstaller::FileResult{} : failed(error);
}

bool UninstallWindow::exists(const std::string &path) {
    return GetFileAttributesW(win::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> UninstallWindow::heldFolderEntries() {
    return folder_.value().names();
}

std::string UninstallWindow::shortcutFile(const setup::ShortcutRemoval &place) {
    return setup::shortcutFile(win::widen(place.folder), win::widen(place.name));
}

bool UninstallWindow::removeShortcut(const std::string &folder, const std::string &name) {
    return shortcuts_.removeShortcut(folder, name);
}

bool UninstallWindow::keyExists(const std::string &subKey) {
    win::RegistryKey key;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, win::widen(subKey).c_str(), 0, KEY_QUERY_VALUE,
                         key.put()) == ERROR_SUCCESS;
}

void UninstallWindow::deleteKey(const std::string &subKey) {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, win::widen(subKey).c_str());
}

bool UninstallWindow::ask(const std::string &text, const std::string &caption) {
    return win::messageBox(handle(), text, caption, win::Buttons::OkCancel) == IDOK;
}

// The newest line is kept in view; a line wider than the list can be
// scrolled to, not cut.
void UninstallWindow::log(const std::string &line) {
    HWND list = control(List1);
    const std::wstring text = win::widen(line);
    const LRESULT index =
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index >= 0) {
        SendMessageW(list, LB_SETTOPINDEX, WPARAM(index), 0);
    }
    if (const win::WindowDeviceContext dc(list); dc) {
        const win::Selection font(dc.get(),
                                  reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
        SIZE size{};
        if (GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &size)) {
            const LRESULT extent = SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0);
            const int margin = GetSystemMetrics(SM_CXEDGE) * 2;
            if (size.cx + margin > extent) {
                SendMessageW(list, LB_SETHORIZONTALEXTENT, WPARAM(size.cx + margin), 0);
            }
        }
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

void UninstallWindow::showInformation(const std::string &text) {
    win::messageBox(handle(), text, std::nullopt, win::Buttons::Ok, win::Icon::Information);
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
    script_.start(command);
}

void UninstallWindow::abandonScript() {
    script_.discard();
}

} // namespace zolvan::uninstaller
