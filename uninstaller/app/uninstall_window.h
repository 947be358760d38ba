// The uninstaller's window: the log, the bar and two buttons. It is the
// removal's host, wiring its operations to the system.
#pragma once

#include <windows.h>

#include "common/win/table_window.h"
#include "setup/progress_bar.h"
#include "uninstaller/app/script_file.h"
#include "uninstaller/app/shortcut_library.h"
#include "uninstaller/core/removal.h"

namespace zolvan::uninstaller {

inline constexpr const wchar_t *kWindowClass = L"ZolvanUninstaller";

class UninstallWindow : public win::TableWindow, public uninstaller::RemovalHost {
public:
    // Creates the window, hidden, and fixes the folders of the removal.
    explicit UninstallWindow(HINSTANCE instance);

    void show(int showCommand);

    uninstaller::FileRemoval deleteFile(const std::string &path) override;
    std::optional<std::string> entryFolder() override;
    bool sameFolder(const std::string &a, const std::string &b) override;
    bool removeShortcut(const std::string &folder, const std::string &name) override;
    void deleteKey(const std::string &subKey) override;
    bool ask(const std::string &text, const std::string &caption) override;
    void log(const std::string &line) override;
    void resetProgress() override;
    void stepProgress() override;
    void showError(const std::string &text) override;
    std::optional<std::string> spellPath(const std::string &path) override;
    std::string beginScript(const std::string &parentDir,
                            const std::vector<std::string> &headLines) override;
    void finishScript(const std::vector<std::string> &lines) override;
    void startScript(const uninstaller::ScriptCommand &command) override;
    void abandonScript() override;

private:
    void onCommand(int id, int code) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void removeInstallation();

    uninstaller::RemovalContext context_;
    // A click queued while a removal runs (a double click, say) starts no second one.
    bool removing_ = false;
    setup::ProgressBar bar_;
    ShortcutLibrary shortcuts_; // in the system folder
    ScriptFile script_;
};

} // namespace zolvan::uninstaller
