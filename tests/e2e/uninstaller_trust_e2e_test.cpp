// What the uninstaller will not trust: an earlier build's library, and a
// copy or an installation outside its entry's folder only administrators
// may change.
#include "tests/e2e/uninstaller_fixture.h"

#include "tests/e2e/e2e_security.h"

namespace zolvan::e2e {
namespace {

// An earlier build's VB5StKit.dll, which the installer leaves in the system
// folder, resolved the user's own folders: it is never called, and the
// all-users shortcuts go by their paths while the user's own stay.
TEST_F(UninstallerTest, AnEarlierBuildsLibraryIsNeverCalled) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-earlier", true));
    fs::copy_file(fsPath(ownFolder() + "\\earlier_toolkit.dll"),
                  fsPath(setup::joinPath(win::systemFolder(), setup::kToolkitFile)),
                  fs::copy_options::overwrite_existing);
    for (const std::string &link : usersOwnShortcutFiles()) {
        writeBytes(link, "the user's own shortcut");
    }
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(removeOnce(false));
    EXPECT_EQ(listItems(control(window_, List1)), runLog());
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    for (const std::string &link : usersOwnShortcutFiles()) {
        EXPECT_EQ(readBytes(link), "the user's own shortcut") << link;
    }
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
}

// Where the uninstaller is not its entry's, or its folder is not one only
// administrators can change, it removes nothing and its box says why.
TEST_F(UninstallerTest, OutsideItsEntrysTrustedFolderItRemovesNothing) {
    struct Case {
        const char *name; // also the screenshot's
        // Lays the case out after the installation; gives the folder the
        // uninstaller starts from.
        std::function<std::string(const std::string &destDir)> arrange;
        std::function<bool(const std::string &box, const std::string &from)> expected;
    };
    const std::string copy = "C:\\uninstaller-e2e-copy";
    const FolderRemovedAtEnd copyRemoved{copy};
    const std::string nothing = "\r\nНичего не удалено.";
    const std::vector<Case> cases = {
        {"copy-in-another-folder",
         [&](const std::string &destDir) {
             fs::create_directories(fsPath(copy));
             for (const char *name : {"\\UninstallZOLVAN.exe", "\\zolvan.exe", "\\Help.chm"}) {
                 fs::copy_file(fsPath(destDir + name), fsPath(copy + name));
             }
             return copy;
         },
         [&](const std::string &box, const std::string &from) {
             return box == "ZOLVAN установлена в папку \"" + destDir_ +
                               "\", а эта программа удаления запущена из папки \"" + from +
                               "\". Удалить установку может только программа удаления из ее "
                               "папки." +
                               nothing;
         }},
        {"no-entry",
         [](const std::string &destDir) {
             RegDeleteKeyW(HKEY_LOCAL_MACHINE, win::widen(setup::kUninstallKey).c_str());
             return destDir;
         },
         [&](const std::string &box, const std::string &) {
             return box == "В реестре нет записи об установке ZOLVAN. Программа удаления удаляет "
                           "только установку, которую называет эта запись." +
                               nothing;
         }},
        {"folder-everyone-may-change",
         [](const std::string &destDir) {
             letEveryoneChange(destDir);
             return destDir;
         },
         [&](const std::string &box, const std::string &from) {
             return box.starts_with("Программа удаления не тронет папку \"" + from +
                                    "\": ее может изменить ") &&
                    box.ends_with(", а не только администраторы." + nothing);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-misplaced", true));
        const std::string from = c.arrange(destDir_);
        const std::set<std::string> tempBefore = tempEntries();
        const std::vector<std::string> before = folderEntries(from);
        ASSERT_NO_FATAL_FAILURE(start(from));
        click(control(window_, Command1));
        const MessageBoxView box = nextBox();
        EXPECT_TRUE(c.expected(box.text, from)) << box.text;
        EXPECT_EQ(box.caption, "ZOLVAN");
        EXPECT_TRUE(box.hasIcon);
        photograph(box.window, std::string("uninstaller-refused-") + c.name);
        answerAndWait(box, IDOK);
        EXPECT_EQ(listItems(control(window_, List1)), std::vector<std::string>{});
        click(control(window_, Command2));
        ASSERT_TRUE(app_.waitForExit());
        EXPECT_EQ(folderEntries(from), before);
        for (const setup::PayloadWrite &write : setup::destDirWrites(destDir_)) {
            EXPECT_TRUE(exists(write.path)) << write.path;
        }
        for (const std::string &link : shortcutFiles()) {
            EXPECT_TRUE(exists(link)) << link;
        }
        EXPECT_TRUE(keyExists(setup::kProgramKey));
        EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{});
        fs::remove_all(fsPath(copy));
    }
}

// A path where someone else may replace a folder above the uninstaller's
// is refused as the installer refuses it.
TEST_F(UninstallerTest, AFolderUnderOneOthersMayChangeIsRefused) {
    const std::string open = "C:\\uninstaller-e2e-open";
    const FolderRemovedAtEnd openRemoved{open};
    ASSERT_NO_FATAL_FAILURE(installAt(open + "\\ZOLVAN", true));
    letEveryoneChange(open);
    ASSERT_NO_FATAL_FAILURE(start());
    click(control(window_, Command1));
    const MessageBoxView box = nextBox();
    const std::string expected = "Программа удаления не тронет папку \"" + destDir_ +
                                 "\": папку \"" + open +
                                 "\" на пути к ней может удалить или подменить ";
    EXPECT_EQ(box.text.substr(0, expected.size()), expected) << box.text;
    EXPECT_TRUE(box.text.ends_with(", а не только администраторы.\r\nНичего не удалено."))
        << box.text;
    answerAndWait(box, IDOK);
    click(control(window_, Command2));
    ASSERT_TRUE(app_.waitForExit());
    expectNothingRemoved();
}

} // namespace
} // namespace zolvan::e2e
