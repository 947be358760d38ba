#include "tests/e2e/installer_fixture.h"

#include "common/win/system_error.h"

namespace zolvan::e2e {
namespace {

// Drives that the test's wrapper mounts (with_small_drives.sh; ctest runs
// these so as installer_e2e_small_drive_tests).
class SmallDrives : public InstallerTest {
protected:
    static std::string drive(const char *variable) {
        const char *letter = std::getenv(variable);
        return letter ? letter : "";
    }
    void SetUp() override {
        if (drive("ZOLVAN_E2E_TINY_DRIVE").empty() || drive("ZOLVAN_E2E_OTHER_DRIVE").empty()) {
            GTEST_SKIP() << "no small drives: with_small_drives.sh mounts them, as root";
        }
        InstallerTest::SetUp();
    }
};

// A drive with room for the first files only: the copy is undone, and the
// box names the file and the full disk and says nothing is left.
TEST_F(SmallDrives, AFullDiskUndoesTheCopy) {
    const std::string tiny = drive("ZOLVAN_E2E_TINY_DRIVE");
    const std::string destDir = tiny + "\\ZOLVAN";
    HWND step2 = acceptAndGoOn(start());
    setText(control(step2, Text1), destDir);
    click(control(step2, Command2));
    answerAndWait(nextBox(), IDOK); // "Создать?"
    const MessageBoxView box = nextBox();
    photograph(box.window, "installer-disk-full");
    EXPECT_NE(box.text.find(win::systemErrorText(ERROR_DISK_FULL)), std::string::npos) << box.text;
    expectUndoneAndStayed(box, step2, "Не удалось записать файл \"" + destDir + "\\");
    EXPECT_EQ(folderEntries(tiny + "\\"), std::vector<std::string>{});
    EXPECT_FALSE(registryKeyExists(kProgramKey));
    EXPECT_FALSE(registryKeyExists(kUninstallKey));
    EXPECT_FALSE(exists(win::systemFolder() + "\\VB5StKit.dll"));
}

// The label shows the free space of the drive the typed path lies on.
TEST_F(SmallDrives, TheFreeSpaceIsThatOfTheDestinationsDrive) {
    HWND step2 = acceptAndGoOn(start());
    HWND label = control(step2, Label2);
    const std::string other = "Доступно: 3 Mb";
    ASSERT_NE(text(label), other);
    setText(control(step2, Text1), drive("ZOLVAN_E2E_OTHER_DRIVE") + "\\Apps\\ZOLVAN");
    EXPECT_EQ(waitForText(label, other), other);
    photograph(step2, "installer-step2-other-drive");
    // Back on drive C, whose free space others change meanwhile.
    setText(control(step2, Text1), "C:\\Program Files\\ZOLVAN");
    EXPECT_TRUE(waitUntil([&] { return text(label) != other; })) << text(label);
    EXPECT_NE(text(label), "Доступно: 0 Mb");
}

} // namespace
} // namespace zolvan::e2e
