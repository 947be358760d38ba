// Program files in use: the removal stops before any file goes, and goes
// on once they are free.
#include "tests/e2e/uninstaller_fixture.h"

#include "tests/e2e/e2e_calculator.h"

namespace zolvan::e2e {
namespace {

// A program file that cannot go, the calculator running from it, stops the
// removal before any file goes: the log says which stays and why, a box says
// so, and everything stays as it was, read-only files too, so that a run once
// the program is closed removes everything. A read-only file goes then.
TEST_F(UninstallerTest, AFileInUseStopsTheRemovalBeforeAnyFileGoes) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-in-use", true));
    const std::string calculatorFile = setup::joinPath(destDir_, setup::kCalculatorFile);
    fs::copy_file(fsPath(ownFolder() + "\\zolvan.exe"), fsPath(calculatorFile),
                  fs::copy_options::overwrite_existing);
    const std::string licence = setup::joinPath(destDir_, setup::kLicenceFile);
    ASSERT_TRUE(SetFileAttributesW(win::widen(licence).c_str(), FILE_ATTRIBUTE_READONLY));
    auto [running, main] = startCalculator(calculatorFile, folder_ + "\\calculator.log");
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());

    click(control(window_, Command1));
    const MessageBoxView box = nextBox();
    EXPECT_EQ(box.text, "Не все файлы программы можно удалить:\r\nzolvan.exe: Закройте программу "
                        "и повторите удаление\r\n\r\nНичего не удалено, чтобы удаление можно "
                        "было повторить.");
    EXPECT_EQ(box.caption, "ZOLVAN");
    EXPECT_TRUE(box.hasIcon);
    photograph(box.window, "uninstaller-file-in-use");
    answer(box, IDOK);
    ASSERT_TRUE(waitForClose(box));
    EXPECT_EQ(listItems(control(window_, List1)),
              (std::vector<std::string>{"Удаление файлов: ", "     - zolvan.exe не удален:",
                                        "       Закройте программу и повторите удаление"}));
    photograph(window_, "uninstaller-file-in-use-log");
    expectNothingRemoved();
    EXPECT_EQ(GetFileAttributesW(win::widen(licence).c_str()) & FILE_ATTRIBUTE_READONLY,
              DWORD(FILE_ATTRIBUTE_READONLY))
        << "the read-only licence lost its attribute";
    click(control(window_, Command2));
    ASSERT_TRUE(app_.waitForExit());
    EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{}) << "a script was left";

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(running.waitForExit());
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(removeOnce(true));
    EXPECT_EQ(listItems(control(window_, List1)), runLog());
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
    for (std::string_view key : setup::kRegistryKeysToDelete) {
        EXPECT_FALSE(keyExists(key)) << key;
    }
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    EXPECT_FALSE(exists(setup::joinPath(win::systemFolder(), setup::kToolkitFile)));
}

// The calculator a reinstall set aside while it ran: while it still runs the
// removal stops, naming it; once it has ended, "Начать" again in the same
// window removes it with everything else, without a word of its own.
TEST_F(UninstallerTest, TheSetAsideCalculatorGoesOnceItHasEnded) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-set-aside", true));
    const std::string setAside = setup::joinPath(destDir_, setup::kCalculatorFile) + ".zolvan-old";
    fs::copy_file(fsPath(ownFolder() + "\\zolvan.exe"), fsPath(setAside));
    auto [running, main] = startCalculator(setAside, folder_ + "\\calculator.log");
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());

    click(control(window_, Command1));
    const MessageBoxView box = nextBox();
    EXPECT_EQ(box.text, "Не все файлы программы можно удалить:\r\nzolvan.exe.zolvan-old: "
                        "Закройте программу и повторите удаление\r\n\r\nНичего не удалено, "
                        "чтобы удаление можно было повторить.");
    answerAndWait(box, IDOK);
    expectNothingRemoved();

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(running.waitForExit());
    ASSERT_NO_FATAL_FAILURE(removeOnce(true));
    HWND list = control(window_, List1);
    std::vector<std::string> expected = {
        "Удаление файлов: ", "     - zolvan.exe.zolvan-old не удален:",
        "       Закройте программу и повторите удаление"};
    const std::vector<std::string> second = runLog();
    expected.insert(expected.end(), second.begin(), second.end());
    waitUntil([&] { return listItems(list).size() == expected.size(); });
    EXPECT_EQ(listItems(list), expected);
    EXPECT_FALSE(exists(setAside));
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
}

} // namespace
} // namespace zolvan::e2e
