// The uninstaller under Wine, on real installations laid out by each test:
// files, registry keys, shortcuts and the shortcut library, removed by
// pressing "Начать" and answering the question, then finished by the script
// once the program has ended. The fixture and the helpers every topic's
// tests share.
#pragma once

#include "common/win/system_folders.h"
#include "common/win/wide.h"
#include "setup/install_layout.h"
#include "tests/driver/message_box.h"
#include "tests/driver/process.h"
#include "tests/driver/window.h"
#include "tests/e2e/e2e_files.h"
#include "tests/e2e/e2e_fixture.h"
#include "uninstaller/app/uninstall_window_controls.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zolvan::e2e {

// The tests read as the window is written: by its control ids and the
// driver's verbs.
using namespace zolvan::driver;
using uninstaller::Command1;
using uninstaller::Command2;
using uninstaller::List1;
namespace fs = std::filesystem;

inline const std::string kCaption = "Удаление ZOLVAN";
inline const std::string kWindowClass = "ZolvanUninstaller";
inline const std::string kLibraryCaption = "Удаление библиотек";
inline const std::string kNothingLeftLine = "Удалять больше нечего: все уже удалено";
// The script pauses about a second between attempts and removes its folder
// two seconds after its last line, or ten more if that was too early; on a
// busy machine each of the programs it starts on the way (cmd, ping) may
// take seconds more under Wine.
inline constexpr Timeout kScriptDeadline = 90s;

// The system's own msvbvm60.dll, which the uninstaller never offers to delete.
inline const std::string kRuntimeFile = "\\msvbvm60.dll";

// The user's temporary folder, with its trailing "\".
std::string tempDir();
// Where the script gets its private folder: the Windows folder's Temp, with a
// trailing "\".
std::string scriptsDir();
std::set<std::string> tempEntries();
std::set<std::string> newEntries(const std::set<std::string> &before);

// Where the four shortcut places of the layout end up: the all-users
// folders, both desktop names naming the one public desktop.
std::vector<std::string> shortcutFiles();
// The same places in the user's own profile, which the setup programs never touch.
std::vector<std::string> usersOwnShortcutFiles();

// The shortcuts the installer makes with every option ticked, through the
// same library.
void makeShortcuts(const std::string &destDir);
void writeRegistry(const std::string &destDir);
bool keyExists(std::string_view subKey);

// The items of another process's list box.
std::vector<std::string> listItems(HWND list);

// What the log says of the folder that stays for the user's files in it.
std::vector<std::string> keptLog(const std::string &folder, const std::vector<std::string> &names);
// The last box of a run that leaves the folder to the user's files.
std::string keptBox(const std::string &folder, const std::vector<std::string> &names);
// A run's log: each stage, the four program files when they are there to be
// removed, and the folder that stays when `keptLines` say so.
std::vector<std::string> runLog(bool files = true, const std::vector<std::string> &keptLines = {});

// A folder or file that only SYSTEM and the administrators may use at all.
void expectPrivate(const std::string &path);

std::string libraryQuestion(const std::string &library);

// The two libraries in the system folder as each test needs them; what was
// there before comes back afterwards.
class SystemLibraries {
public:
    SystemLibraries();
    ~SystemLibraries();
    SystemLibraries(const SystemLibraries &) = delete;
    SystemLibraries &operator=(const SystemLibraries &) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class UninstallerTest : public EndToEndTest {
protected:
    // The installation as the installer leaves it.
    void install(const std::string &folder, bool toolkitInSystemDir) {
        installAt("C:\\Program Files\\" + folder, toolkitInSystemDir);
    }

    void installAt(const std::string &destDir, bool toolkitInSystemDir) {
        destDir_ = destDir;
        fs::remove_all(fsPath(destDir_));
        fs::create_directories(fsPath(destDir_));
        for (const setup::PayloadWrite &write : setup::destDirWrites(destDir_)) {
            if (write.item == setup::PayloadItem::Uninstaller) {
                fs::copy_file(fsPath(ownFolder() + std::string(setup::kUninstallerFile)),
                              fsPath(write.path));
            } else {
                writeBytes(write.path, "dummy " + write.path);
            }
        }
        writeRegistry(destDir_);
        makeShortcuts(destDir_);
        writeBytes(setup::joinPath(win::systemFolder(), kRuntimeFile), "the system's own runtime");
        const std::string toolkit = setup::joinPath(win::systemFolder(), setup::kToolkitFile);
        if (toolkitInSystemDir) {
            fs::copy_file(fsPath(ownFolder() + std::string(setup::kToolkitFile)), fsPath(toolkit),
                          fs::copy_options::overwrite_existing);
        } else {
            DeleteFileW(win::widen(toolkit).c_str());
        }
        for (const std::string &link : shortcutFiles()) {
            ASSERT_TRUE(exists(link)) << link;
        }
    }

    // The uninstaller in `from`, its installation's folder unless a test
    // copied it elsewhere.
    void start(const std::string &from = {}) {
        const std::string folder = from.empty() ? destDir_ : from;
        // Started in its own folder, as a double click does; the log stays
        // outside that folder, which must end up empty.
        app_ = Process::start(setup::joinPath(folder, setup::kUninstallerFile), folder,
                              folder_ + "\\uninstaller.log");
        window_ = waitForTopWindow(app_.id(), kWindowClass, kCaption);
        ASSERT_NE(window_, nullptr) << "the uninstaller's window did not appear";
    }

    MessageBoxView nextBox() const { return nextBoxOf(app_.id()); }

    // Presses "Начать" and answers the question when the library is there
    // to be asked about, checking it and the script's first line while it is
    // asked; then answers the last box, which names the user's files that
    // keep the folder when there are any (`kept`).
    void removeOnce(std::optional<bool> answerOk, const std::vector<std::string> &kept = {}) {
        // An earlier run's script still waits for the program to end.
        const std::set<std::string> tempBefore = tempEntries();
        click(control(window_, Command1));
        if (answerOk) {
            const MessageBoxView box = nextBox();
            EXPECT_EQ(box.caption, kLibraryCaption);
            EXPECT_EQ(box.text, libraryQuestion("VB5StKit.dll"));
            EXPECT_EQ(box.buttons, (std::vector<int>{IDOK, IDCANCEL}));
            EXPECT_FALSE(box.hasIcon);
            // The script exists while the question is asked, in a folder of
            // its own that only administrators may use, held without sharing,
            // under the name it keeps until it is started.
            const std::set<std::string> added = newEntries(tempBefore);
            EXPECT_EQ(added.size(), 1u);
            for (const std::string &folder : added) {
                expectPrivate(scriptsDir() + folder);
                const HANDLE script = CreateFileW(
                    win::widen(scriptsDir() + folder + "\\delprog.new").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    0, nullptr);
                EXPECT_EQ(script, INVALID_HANDLE_VALUE) << "the script is open to others";
                EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
                if (script != INVALID_HANDLE_VALUE) {
                    CloseHandle(script);
                }
            }
            answer(box, *answerOk ? IDOK : IDCANCEL);
            ASSERT_TRUE(waitForClose(box)) << "the question stayed open";
        }
        if (!kept.empty()) {
            const MessageBoxView box = nextBox();
            EXPECT_EQ(box.text, keptBox(destDir_, kept));
            EXPECT_EQ(box.caption, "ZOLVAN");
            EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
            EXPECT_TRUE(box.hasIcon);
            photograph(box.window, "uninstaller-folder-kept");
            answerAndWait(box, IDOK);
        }
        ASSERT_TRUE(waitForMessageLoop(window_));
    }

    void endTest() override {
        app_.terminate();
        for (std::string_view key : setup::kRegistryKeysToDelete) {
            RegDeleteKeyW(HKEY_LOCAL_MACHINE, win::widen(key).c_str());
        }
        for (const auto &links : {shortcutFiles(), usersOwnShortcutFiles()}) {
            for (const std::string &link : links) {
                DeleteFileW(win::widen(link).c_str());
            }
        }
        std::error_code ignored;
        if (!destDir_.empty()) {
            fs::remove_all(fsPath(destDir_), ignored);
        }
    }

    // Every file, key, shortcut and library of the installation is still there.
    void expectNothingRemoved() const {
        for (const setup::PayloadWrite &write : setup::destDirWrites(destDir_)) {
            EXPECT_TRUE(exists(write.path)) << write.path;
        }
        for (std::string_view key : setup::kRegistryKeysToDelete) {
            EXPECT_TRUE(keyExists(key)) << key;
        }
        for (const std::string &link : shortcutFiles()) {
            EXPECT_TRUE(exists(link)) << link;
        }
        EXPECT_TRUE(exists(setup::joinPath(win::systemFolder(), kRuntimeFile)));
        EXPECT_TRUE(exists(setup::joinPath(win::systemFolder(), setup::kToolkitFile)));
    }

    // "Выход", then the script's work: true when `done` came within its time.
    bool exitAndWaitForScript(const std::function<bool()> &done) {
        click(control(window_, Command2));
        if (!app_.waitForExit()) {
            ADD_FAILURE() << "\"Выход\" did not end the program";
            return false;
        }
        return waitUntil(done, kScriptDeadline);
    }

    SystemLibraries libraries_;
    std::string destDir_;
    Process app_;
    HWND window_ = nullptr;
};

} // namespace zolvan::e2e
