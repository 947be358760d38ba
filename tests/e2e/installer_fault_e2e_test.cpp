// A write that fails and a worker ended by force: the machine is left as
// it was, or a rerun completes what was begun.
#include "tests/e2e/installer_fixture.h"

namespace zolvan::e2e {
namespace {

// Every file, folder, registry value, library and shortcut the setup may
// touch, one line each, for comparing the machine before and after a step.
std::vector<std::string> machineState(const std::string &destDir) {
    std::vector<std::string> state;
    std::error_code error;
    if (exists(destDir)) {
        state.push_back("folder " + destDir);
        for (fs::recursive_directory_iterator it(fsPath(destDir), error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string path = win::narrow(it->path().wstring());
            state.push_back(it->is_directory() ? "folder " + path
                                               : "file " + path + " " + readBytes(path));
        }
    }
    for (const std::wstring &key : {kProgramKey, kUninstallKey}) {
        if (registryKeyExists(key)) {
            state.push_back("key " + win::narrow(key));
        }
    }
    for (const wchar_t *name : {L"DisplayName", L"UninstallString"}) {
        state.push_back(win::narrow(name) + " " + registryText(kUninstallKey, name).first);
    }
    state.push_back("ZOLVAN " + registryText(kProgramKey, L"ZOLVAN").first);
    for (const char *file : {"\\VB5StKit.dll", "\\VB5StKit.dll.zolvan-new"}) {
        state.push_back(win::systemFolder() + file +
                        (exists(win::systemFolder() + file) ? " here" : ""));
    }
    for (const std::string &link : shortcutFiles()) {
        state.push_back(link + (exists(link) ? " -> " + shortcutTarget(link) : ""));
    }
    std::ranges::sort(state);
    return state;
}

// The worker ended at a chosen file, as a power cut or the task manager
// would: each file is whole or not there, nothing is registered, and a rerun
// completes and leaves nothing of the first behind.
TEST_F(InstallerTest, AnInstallEndedByForceIsCompletedByARerun) {
    HWND step2 = acceptAndGoOn(start());
    setText(control(step2, Text1), kDestDir);
    click(control(step2, Command2));
    answerAndWait(nextBox(), IDOK); // "Создать?"
    const std::string readme = kDestDir + "\\Readme.txt";
    ASSERT_TRUE(waitUntil([&] { return caption(control(step2, Label5)) == readme; }))
        << "the third file was never shown";
    // Ended as Task Manager's "End task" ends it, with exit code 1: the
    // launcher says that setup did not finish and what a rerun does.
    worker_.terminate();
    const MessageBoxView ended = nextBoxOf(launcher_.id());
    EXPECT_EQ(ended.text, std::string(kWorkerEndedUnfinishedText));
    EXPECT_EQ(ended.caption, "ZOLVAN");
    EXPECT_TRUE(ended.hasIcon);
    waitForMessageLoop(ended.window);
    photograph(ended.window, "installer-worker-ended-unfinished");
    Process first = std::move(launcher_);
    for (const char *name :
         {"zolvan.exe", "Help.chm", "Readme.txt", "License.txt", "UninstallZOLVAN.exe"}) {
        EXPECT_FALSE(exists(kDestDir + "\\" + name)) << name << " was placed before it was whole";
    }
    EXPECT_FALSE(registryKeyExists(kUninstallKey));

    // Rerun while that box is still open: its launcher has let go of the flag.
    HWND step3 = copyTo(acceptAndGoOn(start("rerun.log")), kDestDir);
    answer(ended, IDOK);
    ASSERT_TRUE(first.waitForExit());
    EXPECT_EQ(first.exitCode(), kLauncherFailed);
    click(control(step3, Command1));
    expectEnd(0);
    EXPECT_EQ(folderEntries(kDestDir),
              (std::vector<std::string>{"Help.chm", "License.txt", "Readme.txt",
                                        "UninstallZOLVAN.exe", "zolvan.exe"}));
    expectRegistryFor(kDestDir);
    EXPECT_FALSE(exists(win::systemFolder() + "\\VB5StKit.dll.zolvan-new"));
}

// The test build of the installer, whose write numbered by
// ZOLVAN_FAIL_AT_WRITE fails as a full disk would (ctest runs these so as
// installer_e2e_fault_tests).
class SetupFaults : public InstallerTest {
protected:
    std::string program() const override { return "InstallZOLVAN-faults.exe"; }
    void endTest() override {
        SetEnvironmentVariableW(L"ZOLVAN_FAIL_AT_WRITE", nullptr);
        InstallerTest::endTest();
    }
};

// Each write of steps 2 and 3 fails in turn, on a machine without the
// program: the step is undone, the box says so, and the machine holds
// exactly what it held before the step. Past the last write the install
// completes.
TEST_F(SetupFaults, AFaultAtAnyWriteLeavesTheMachineAsItWas) {
    const std::string shortcutsUndone = "\r\n\r\nЯрлыки не созданы: те, что успели создать, "
                                        "удалены, прежние восстановлены. Снимите флажки, чтобы "
                                        "продолжить без ярлыков.";
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        SetEnvironmentVariableW(L"ZOLVAN_FAIL_AT_WRITE", std::to_wstring(n).c_str());
        HWND step2 = acceptAndGoOn(start());
        const std::vector<std::string> beforeStep2 = machineState(kDestDir);
        setText(control(step2, Text1), kDestDir);
        click(control(step2, Command2));
        answerAndWait(nextBox(), IDOK); // "Создать?"
        HWND step3 = stepOrBox(3);
        if (!step3) {
            expectUndoneAndStayed(nextBox(), step2, "Сбой записи " + std::to_string(n) + " ");
            EXPECT_EQ(machineState(kDestDir), beforeStep2);
            click(control(step2, Command4));
            expectEnd(0);
            continue;
        }
        for (const int id : {Check1, Check2, Check3}) {
            tick(control(step3, id));
        }
        const std::vector<std::string> beforeStep3 = machineState(kDestDir);
        click(control(step3, Command2));
        HWND step4 = stepOrBox(4);
        if (!step4) {
            const MessageBoxView box = nextBox();
            EXPECT_TRUE(box.text.starts_with("Сбой записи " + std::to_string(n) + " ") &&
                        box.text.ends_with(shortcutsUndone))
                << box.text;
            answerAndWait(box, IDOK);
            EXPECT_TRUE(IsWindow(step3)) << "step 3 must stay";
            EXPECT_EQ(machineState(kDestDir), beforeStep3);
            click(control(step3, Command1));
            expectEnd(0);
            removeInstallation();
            continue;
        }
        click(control(step4, Command1));
        expectEnd(0);
        break;
    }
    // A folder, five files, two keys, three values, the library and its
    // rename, five renames; four shortcut calls.
    EXPECT_EQ(n - 1, 22) << "not every write failed once";
    expectRegistryFor(kDestDir);
    for (const std::string &link : shortcutFiles()) {
        EXPECT_EQ(shortcutTarget(link), kDestDir + "\\zolvan.exe") << link;
    }
}

} // namespace
} // namespace zolvan::e2e
