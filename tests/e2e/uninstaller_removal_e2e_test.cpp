// A removal from start to end: what the uninstaller removes, what its log
// and boxes say, and what its script does after it has ended.
#include "tests/e2e/uninstaller_fixture.h"

namespace zolvan::e2e {
namespace {

struct Cycle {
    const char *name;
    const char *folder; // in C:\Program Files
    bool answerOk;      // to the question
    bool toolkitInSystemDir = true;
    bool reportInFolder = false;
    int runs = 1;
    bool hostileScript = false; // a delprog.bat planted in the temporary folder
    // Runs only where the console's code page is UTF-8 (ctest runs it so as
    // uninstaller_e2e_utf8_console_tests), and is skipped elsewhere.
    bool utf8Console = false;
};

class RemovalCycle : public UninstallerTest, public ::testing::WithParamInterface<Cycle> {};

TEST_P(RemovalCycle, RemovesTheInstallationAndTheScriptRemovesItself) {
    const Cycle cycle = GetParam();
    if (cycle.utf8Console != (GetOEMCP() == CP_UTF8)) {
        GTEST_SKIP() << "needs a console code page " << (cycle.utf8Console ? "" : "other than ")
                     << "UTF-8";
    }
    ASSERT_NO_FATAL_FAILURE(install(cycle.folder, cycle.toolkitInSystemDir));
    const std::string report = destDir_ + "\\report.txt";
    if (cycle.reportInFolder) {
        writeBytes(report, "the calculator's report\r\n");
    }
    const std::string planted = tempDir() + "delprog.bat";
    const std::string marker = folder_ + "\\planted-script-ran.txt";
    const std::string plantedText = "@echo off\r\necho ran> \"" + marker + "\"\r\n";
    DeleteFileW(win::widen(marker).c_str());
    if (cycle.hostileScript) {
        writeBytes(planted, plantedText);
    }
    // The user's own shortcuts of that name are not the installation's.
    for (const std::string &link : usersOwnShortcutFiles()) {
        writeBytes(link, "the user's own shortcut");
    }
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());

    // A run after the first names none of what the first removed; once the
    // library is gone too, it finds nothing left and says so.
    const std::string library = setup::joinPath(win::systemFolder(), setup::kToolkitFile);
    const std::vector<std::string> kept =
        cycle.reportInFolder ? std::vector<std::string>{"report.txt"} : std::vector<std::string>{};
    std::vector<std::string> expectedLog;
    for (int run = 0; run < cycle.runs; ++run) {
        if (run > 0 && cycle.answerOk) {
            ASSERT_TRUE(waitUntil([&] { return !exists(library); }, kScriptDeadline))
                << "the first run's script did not delete the library";
        }
        const bool libraryThere = exists(library);
        const bool nothingLeft = run > 0 && !libraryThere;
        ASSERT_NO_FATAL_FAILURE(
            removeOnce(libraryThere ? std::optional(cycle.answerOk) : std::nullopt,
                       nothingLeft ? std::vector<std::string>{} : kept));
        const std::vector<std::string> oneRun = nothingLeft
                                                    ? std::vector<std::string>{kNothingLeftLine}
                                                    : runLog(run == 0, keptLog(destDir_, kept));
        expectedLog.insert(expectedLog.end(), oneRun.begin(), oneRun.end());
        HWND list = control(window_, List1);
        waitUntil([&] { return listItems(list).size() == expectedLog.size(); });
        EXPECT_EQ(listItems(list), expectedLog);
    }
    if (std::string(cycle.name) == "Ok") {
        photograph(window_, "uninstaller");
    } else if (std::string(cycle.name) == "ReportKeepsFolderOverTwoRuns") {
        photograph(window_, "uninstaller-second-run");
    } else if (std::string(cycle.name) == "SecondRunFindsNothingLeft") {
        photograph(window_, "uninstaller-nothing-left");
    }
    EXPECT_TRUE(app_.running()) << "the window stays open after a removal";
    click(control(window_, Command2));
    ASSERT_TRUE(app_.waitForExit()) << "\"Выход\" did not end the program";

    const std::string uninstaller = setup::joinPath(destDir_, setup::kUninstallerFile);
    const bool finished = waitUntil(
        [&] {
            return !exists(uninstaller) && exists(destDir_) == cycle.reportInFolder &&
                   newEntries(tempBefore).empty();
        },
        kScriptDeadline);
    EXPECT_TRUE(finished) << "the script did not finish in time";

    for (std::string_view name : setup::kUninstallerDeletedFiles) {
        EXPECT_FALSE(exists(setup::joinPath(destDir_, name))) << name;
    }
    EXPECT_FALSE(exists(uninstaller));
    EXPECT_EQ(exists(destDir_), cycle.reportInFolder);
    EXPECT_EQ(exists(report), cycle.reportInFolder);
    for (std::string_view key : setup::kRegistryKeysToDelete) {
        EXPECT_FALSE(keyExists(key)) << key;
    }
    // Without the library the shortcuts go by their paths.
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    for (const std::string &link : usersOwnShortcutFiles()) {
        EXPECT_EQ(readBytes(link), "the user's own shortcut") << link;
    }
    EXPECT_EQ(readBytes(setup::joinPath(win::systemFolder(), kRuntimeFile)),
              "the system's own runtime");
    if (cycle.toolkitInSystemDir) {
        EXPECT_EQ(exists(setup::joinPath(win::systemFolder(), setup::kToolkitFile)),
                  !cycle.answerOk);
    }
    EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{}) << "left in " << tempDir();
    if (cycle.hostileScript) {
        EXPECT_FALSE(exists(marker)) << "the planted delprog.bat was run";
        EXPECT_EQ(readBytes(planted), plantedText) << "the planted delprog.bat was changed";
        DeleteFileW(win::widen(planted).c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uninstaller, RemovalCycle,
    ::testing::Values(
        Cycle{"Ok", "ZOLVAN-e2e-ok", true, true, false, 1, true},
        Cycle{"Cancel", "ZOLVAN-e2e-cancel", false},
        Cycle{"CyrillicAmpersandPercent", "Мои & 100% сварка", true},
        Cycle{"ReportKeepsFolderOverTwoRuns", "ZOLVAN-e2e-report", false, true, true, 2},
        Cycle{"SecondRunFindsNothingLeft", "ZOLVAN-e2e-twice", true, true, false, 2},
        Cycle{"NoToolkitLibrary", "ZOLVAN-e2e-nolib", false, false},
        Cycle{"Utf8ConsoleCodePage", "Мои & 100% сварка Ω", true, true, false, 1, false, true}),
    [](const ::testing::TestParamInfo<Cycle> &info) { return std::string(info.param.name); });

// A double click on "Начать" removes once: its second click, queued while
// the first runs, starts no second removal.
TEST_F(UninstallerTest, ADoubleClickOnStartRemovesOnce) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-double", true));
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    HWND button = control(window_, Command1);
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
        PostMessageW(button, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
    }
    const MessageBoxView question = nextBox();
    EXPECT_EQ(question.text, libraryQuestion("VB5StKit.dll"));
    answerAndWait(question, IDOK);
    ASSERT_TRUE(waitForMessageLoop(window_));
    EXPECT_FALSE(findMessageBox(app_.id())) << "a second removal began";
    EXPECT_EQ(listItems(control(window_, List1)), runLog());
    EXPECT_EQ(newEntries(tempBefore).size(), 1u) << "more than one script";
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
}

// Leaving before "Начать", by the button or the close box, removes nothing.
class LeaveFirst : public UninstallerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeaveFirst, RemovesNothing) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-leave", true));
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    if (GetParam()) {
        click(control(window_, Command2));
    } else {
        PostMessageW(window_, WM_CLOSE, 0, 0);
    }
    ASSERT_TRUE(app_.waitForExit());
    expectNothingRemoved();
    EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Uninstaller, LeaveFirst, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "ByExitButton" : "ByCloseBox";
                         });

// An uninstaller ended by force while it asks leaves its script, never
// started, in its folder; the next run removes that folder with the rest.
TEST_F(UninstallerTest, WhatAnUninstallerEndedByForceLeftGoesWithTheNextRun) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-ended", true));
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    click(control(window_, Command1));
    nextBox(); // the question
    app_.terminate();
    ASSERT_TRUE(app_.waitForExit());
    ASSERT_EQ(newEntries(tempBefore).size(), 1u) << "the ended run left no script";

    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(removeOnce(true));
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
    EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{}) << "left in " << scriptsDir();
}

} // namespace
} // namespace zolvan::e2e
