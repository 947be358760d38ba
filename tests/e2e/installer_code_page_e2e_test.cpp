#include "tests/e2e/installer_fixture.h"

namespace zolvan::e2e {
namespace {

// Under an ANSI code page without Cyrillic (ctest runs these so as
// installer_e2e_non_cyrillic_tests; they are skipped elsewhere).
class NonCyrillicCodePage : public InstallerTest {
protected:
    void SetUp() override {
        if (GetACP() == 1251) {
            GTEST_SKIP() << "needs an ANSI code page without Cyrillic";
        }
        InstallerTest::SetUp();
    }
};

// The Russian desktop name cannot be passed to the library: that call is
// skipped, the English one makes the desktop shortcut, and the installation
// ends complete.
TEST_F(NonCyrillicCodePage, InstallEndsWithTheRegistryWritten) {
    install({true, true, true});
    expectRegistryFor(kDestDir);
    for (const std::string &link : shortcutFiles()) {
        ASSERT_TRUE(exists(link)) << link;
        EXPECT_EQ(shortcutTarget(link), kDestDir + "\\zolvan.exe") << link;
    }
}

// A program path the library cannot be given is refused before any shortcut
// is made; without shortcuts the installation goes on to its end.
TEST_F(NonCyrillicCodePage, ProgramPathTheLibraryCannotTakeIsRefused) {
    const std::string destDir = "C:\\Program Files\\Сварка-e2e";
    const FolderRemovedAtEnd cleanup{destDir};
    HWND step3 = copyTo(acceptAndGoOn(start()), destDir);
    tick(control(step3, Check1));
    tick(control(step3, Check3));
    click(control(step3, Command2));
    const MessageBoxView refusal = nextBox();
    EXPECT_NE(refusal.text.find(destDir + "\\zolvan.exe"), std::string::npos) << refusal.text;
    EXPECT_TRUE(refusal.hasIcon);
    answerAndWait(refusal, IDOK);
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    ASSERT_TRUE(IsWindow(step3)) << "step 3 must stay";

    click(control(step3, Check1));
    click(control(step3, Check3));
    ASSERT_TRUE(waitUntil([&] {
        return SendMessageW(control(step3, Check1), BM_GETCHECK, 0, 0) == BST_UNCHECKED &&
               SendMessageW(control(step3, Check3), BM_GETCHECK, 0, 0) == BST_UNCHECKED;
    }));
    click(control(step3, Command2));
    click(control(waitForStep(4), Command1));
    expectEnd(0);
    expectRegistryFor(destDir);
}

} // namespace
} // namespace zolvan::e2e
