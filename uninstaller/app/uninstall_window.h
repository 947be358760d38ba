// The uninstaller's window: the log, the bar and two buttons. It is the
// removal's host, wiring its operations to the system.
#pragma once

#include <windows.h>

#include "common/win/table_window.h"
#include "setup/progress_bar.h"
#include "setup/win/destination_folder.h"
#include "uninstaller/app/script_file.h"
#include "uninstaller/app/shortcut_library.h"
#include "uninstaller/core/removal.h"

#include <optional>
#include <string>
#include <vector>

namespace zolvan::uninstaller {

inline constexpr const wchar_t *kWindowClass = L"ZolvanUninstaller";

class UninstallWindow : public win::TableWindow, public uninstaller::RemovalHost {
public:
    // Creates the window, hidden, and fixes the folders of the removal.
    explicit UninstallWindow(HINSTANCE instance);

    void show(int showCommand);

    std::optional<std::string> entryFolder() override;
    bool sameFolder(const std::string &a, const std::string &b) override;
    void holdFolder(const std::string &folder) override;
    uninstaller::FileResult claimFile(const std::string &path) override;
    uninstaller::FileResult deleteClaimed(const std::string &path) override;
    void releaseClaims() override;
    uninstaller::FileResult deleteFile(const std::string &path) override;
    bool exists(const std::string &path) override;
    std::vector<std::string> heldFolderEntries() override;
    std::string shortcutFile(const setup::ShortcutRemoval &place) override;
    bool removeShortcut(const std::string &folder, const std::string &name) override;
    bool keyExists(const std::string &subKey) override;
    void deleteKey(const std::string &subKey) override;
    bool ask(const std::string &text, const std::string &caption) override;
    void log(const std::string &line) override;
    void resetProgress() override;
    void stepProgress() override;
    void showError(const std::string &text) override;
    void showInformation(const std::string &text) override;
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
    uninstaller::Removal removal_;
    // The program folder, held from the first removal's check on.
    std::optional<setup::DestinationFolder> folder_;
    // A program file open for deletion, with its attributes to restore if
    // it stays after all.
    struct Claim {
        std::string path;
        win::FileHandle file;
        DWORD attributes = 0;
    };
    std::vector<Claim> claims_;
    // A click queued while a removal runs (a double click, say) starts no second one.
    bool removing_ = false;
    setup::ProgressBar bar_;
    ShortcutLibrary shortcuts_; // in the system folder
    ScriptFile script_;
};

} // namespace zolvan::uninstaller
