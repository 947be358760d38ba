// The setup wizard driven under Wine as a user would: each test copies
// InstallZOLVAN.exe into a fresh setup folder and starts it there. What the
// test starts is the launcher; the wizard's windows belong to the worker,
// the process the launcher started with administrator rights. The fixture
// and the helpers every topic's tests share.
#pragma once

#include "common/win/system_folders.h"
#include "common/win/wide.h"
#include "installer/app/step_ids.h"
#include "installer/core/launcher.h"
#include "tests/driver/message_box.h"
#include "tests/driver/process.h"
#include "tests/driver/screenshot.h"
#include "tests/driver/window.h"
#include "tests/e2e/e2e_files.h"
#include "tests/e2e/e2e_fixture.h"
#include "uninstaller/app/uninstall_window_controls.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zolvan::e2e {

// The tests read as the wizard is written: by its control ids and the
// driver's verbs.
using namespace zolvan::installer;
using namespace zolvan::driver;
namespace fs = std::filesystem;

inline const std::string kStepClass = win::narrow(kStepWindowClass);
inline const std::string kDestDir = "C:\\Program Files\\ZOLVAN-e2e";
inline const std::string kShortcutFile = "\\Shortcut to ZOLVAN.lnk";
inline const std::wstring kProgramKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\ZOLVAN";
inline const std::wstring kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOLVAN";

// The places the three step-3 options put their shortcut: the all-users
// folders of this per-machine install.
std::vector<std::string> shortcutFiles();

// The same places in the user's own profile, which the elevated installer
// never writes.
std::vector<std::string> usersOwnShortcutFiles();

std::string shortcutTarget(const std::string &linkPath);

// The text of a registry value and its stored length in bytes.
std::pair<std::string, DWORD> registryText(const std::wstring &key, const wchar_t *name);

bool registryKeyExists(const std::wstring &key);

// A payload item as the installer carries it.
std::string payloadItem(const std::string &installer, int item);

// What the installation leaves outside its setup folder, removed so that
// every test starts from a clean machine.
void removeInstallation();

// An existing program folder as an administrator makes one: owned by the
// administrators, changed by no one else.
void makeTrustedFolder(const std::string &path);

// A registry text as the installer stores it: with its terminating zero.
std::pair<std::string, DWORD> storedText(const std::string &text);

void expectRegistryFor(const std::string &destDir);

inline const std::string kNothingLeft =
    "\r\n\r\nПрограмма не установлена. Все, что установка успела "
    "сделать, отменено: на компьютере ничего не осталось.";

// A failure of step 2 is undone and said so; step 2 stays for another choice.
void expectUndoneAndStayed(const MessageBoxView &box, HWND step2, const std::string &start);

struct Ticks {
    bool desktop = false, programs = false, startup = false;
    bool readMe = false, run = false;
};

class InstallerTest : public EndToEndTest {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override {
        EndToEndTest::SetUp();
        fs::copy_file(fsPath(ownFolder() + "\\" + program()), fsPath(installer()));
        removeInstallation();
    }

    // The installer's folder, in the lane's prefix: the folders above a
    // destination made under it are the prefix's own, whatever lies above
    // the checkout (a /tmp that everyone may change would refuse every such
    // destination).
    std::string workRoot() const override { return "C:\\installer-e2e-work"; }

    // The installer a test runs.
    virtual std::string program() const { return "InstallZOLVAN.exe"; }

    void endTest() override {
        // The worker first: the launcher waits for it.
        worker_.terminate();
        launcher_.terminate();
        removeInstallation();
    }

    std::string installer() const { return folder_ + "\\" + program(); }

    // The step window `step` if the worker shows it now.
    HWND stepShown(int step) const {
        for (HWND window : topWindows(worker_.id(), kStepClass)) {
            if (caption(window).ends_with("Шаг " + std::to_string(step))) {
                return window;
            }
        }
        return nullptr;
    }

    // After a click that leads to step `step` unless a box stops it: that
    // step, or nothing when a box came.
    HWND stepOrBox(int step) const {
        HWND next = nullptr;
        if (!waitUntil([&] { return hasDialog(worker_.id()) || (next = stepShown(step)); })) {
            throw std::runtime_error("neither step " + std::to_string(step) + " nor a box came");
        }
        return next ? waitForStep(step) : nullptr;
    }

    // The launcher, and the worker it starts; the launcher's output goes to
    // `log` beside it.
    HWND start(const std::string &log = "output.log") {
        startLauncher(log);
        return waitForStep(1);
    }
    void startLauncher(const std::string &log = "output.log") {
        launcher_ = Process::start(installer(), folder_, folder_ + "\\" + log);
        worker_ = Process::childOf(launcher_.id());
    }

    HWND waitForStep(int step) const {
        const std::string title = "Установка  ZOLVAN v 1.0 Шаг " + std::to_string(step);
        HWND window = waitForTopWindow(worker_.id(), kStepClass, title);
        if (!window) {
            throw std::runtime_error("the window \"" + title + "\" did not appear");
        }
        // The window it replaced is gone by the time the new one is in use.
        waitUntil([&] { return topWindows(worker_.id(), kStepClass).size() == 1; });
        return window;
    }

    // The worker's, which shows every box of the wizard.
    MessageBoxView nextBox() const { return nextBoxOf(worker_.id()); }

    // Both processes ended, the launcher with `exitCode`.
    void expectEnd(DWORD exitCode) const {
        ASSERT_TRUE(worker_.waitForExit()) << "the worker did not end";
        ASSERT_TRUE(launcher_.waitForExit()) << "the launcher did not end";
        EXPECT_EQ(launcher_.exitCode(), exitCode);
    }

    static void tick(HWND box) {
        click(box);
        if (!waitUntil([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; })) {
            throw std::runtime_error("the box \"" + text(box) + "\" did not get ticked");
        }
    }

    // "Принимаю", then "Дальше".
    HWND acceptAndGoOn(HWND step1) const {
        click(control(step1, Command2));
        if (!waitUntil([&] { return isEnabled(control(step1, Command1)); })) {
            throw std::runtime_error("\"Дальше\" stayed disabled after \"Принимаю\"");
        }
        click(control(step1, Command1));
        return waitForStep(2);
    }

    // Step 2 with `destDir`, answering the question to create it with OK.
    HWND copyTo(HWND step2, const std::string &destDir, const std::string &shotName = {}) const {
        setText(control(step2, Text1), destDir);
        click(control(step2, Command2));
        if (!exists(destDir)) {
            const MessageBoxView question = nextBox();
            EXPECT_EQ(question.caption, "Создать?");
            EXPECT_EQ(question.text, "Такая папка не существует. Создать?");
            EXPECT_EQ(question.buttons, (std::vector<int>{IDOK, IDCANCEL}));
            EXPECT_FALSE(question.hasIcon);
            answerAndWait(question, IDOK);
        }
        if (!shotName.empty()) {
            // Taken while the files are copied, when the bar and the file show;
            // the window may already have made way for step 3.
            HWND copying = GetDlgItem(step2, Label4);
            if (waitUntil([&] { return caption(copying) != " "; }, 10s) && IsWindow(step2)) {
                try {
                    // Not repainted first: the window answers no message while it copies.
                    saveScreenshot(step2, screenshotPath(shotName));
                } catch (const std::exception &error) {
                    std::cerr << "no picture of the copying: " << error.what() << '\n';
                }
            }
        }
        return waitForStep(3);
    }

    // The whole wizard from step 1 to "Finish"; waits for the installer to
    // end. `atStep4` runs while step 4 is shown.
    void install(const Ticks &ticks, bool screenshots = false,
                 const std::string &destDir = kDestDir, const std::function<void()> &atStep4 = {}) {
        HWND step1 = start();
        if (screenshots) {
            photograph(step1, "installer-step1");
        }
        HWND step2 = acceptAndGoOn(step1);
        if (screenshots) {
            photograph(step2, "installer-step2");
        }
        HWND step3 = copyTo(step2, destDir, screenshots ? "installer-step2-copying" : "");
        const std::pair<bool, int> shortcuts[] = {
            {ticks.desktop, Check1}, {ticks.programs, Check2}, {ticks.startup, Check3}};
        for (const auto &[wanted, id] : shortcuts) {
            if (wanted) {
                tick(control(step3, id));
            }
        }
        if (screenshots) {
            photograph(step3, "installer-step3");
        }
        click(control(step3, Command2));
        HWND step4 = waitForStep(4);
        for (const auto &[wanted, id] : {std::pair{ticks.readMe, Check1}, {ticks.run, Check2}}) {
            if (wanted) {
                tick(control(step4, id));
            }
        }
        if (screenshots) {
            photograph(step4, "installer-step4");
        }
        if (atStep4) {
            atStep4();
        }
        click(control(step4, Command1));
        expectEnd(0);
    }

    // The uninstaller installed in `destDir`: "Начать", the library may go,
    // the last box names the user's file `kept` when it keeps the folder,
    // "Выход"; its script then goes on alone.
    void uninstall(const std::string &destDir, const std::string &kept = {}) const {
        Process uninstaller = Process::start(destDir + "\\UninstallZOLVAN.exe", destDir,
                                             folder_ + "\\uninstaller.log");
        HWND window = waitForTopWindow(uninstaller.id(), "ZolvanUninstaller", "Удаление ZOLVAN");
        ASSERT_NE(window, nullptr) << "the installed uninstaller did not open";
        click(control(window, uninstaller::Command1));
        answerAndWait(nextBoxOf(uninstaller.id()), IDOK);
        if (!kept.empty()) {
            const MessageBoxView box = nextBoxOf(uninstaller.id());
            EXPECT_EQ(box.text, "Папка \"" + destDir +
                                    "\" не будет удалена, потому что в ней ваши файлы:\r\n" + kept);
            answerAndWait(box, IDOK);
        }
        click(control(window, uninstaller::Command2));
        ASSERT_TRUE(uninstaller.waitForExit());
    }

    Process launcher_;
    Process worker_;
};

} // namespace zolvan::e2e
