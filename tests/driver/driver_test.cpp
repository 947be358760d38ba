// The driver against a window of its own, so a fault in the driver is not
// mistaken for a fault of the program under test.
#include "tests/driver/message_box.h"
#include "tests/driver/process.h"
#include "tests/driver/screenshot.h"
#include "tests/driver/window.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zolvan::driver {
namespace {

// The test program's own folder, where the fixture program and the screenshot file are expected.
std::string ownFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return win::narrow(std::filesystem::path(path).parent_path().wstring());
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = ownFolder();
        // The fixture starts with the test's folder as its working folder. The class and title
        // waited for are the ones the fixture registers and shows.
        fixture_ = Process::start(folder + "\\driver_fixture_window.exe", folder);
        window_ = waitForTopWindow(fixture_.id(), "DriverFixture", "Окно проверки");
        ASSERT_NE(window_, nullptr) << "the fixture window did not appear";
    }

    Process fixture_;
    HWND window_ = nullptr;
};

TEST_F(DriverTest, ReadsTypesAndSetsTexts) {
    // Id 10 is the fixture's edit box, which starts with "220".
    HWND edit = control(window_, 10);
    EXPECT_EQ(className(edit), "Edit");
    EXPECT_EQ(text(edit), "220");
    // Typing goes in at the caret, which starts before "220". "1," gives "1,220", End moves past
    // the end, and "5ё" is appended, which also checks that a non-ASCII letter gets through.
    type(edit, "1,");
    pressKey(edit, VK_END);
    type(edit, "5ё");
    EXPECT_EQ(text(edit), "1,2205ё");
    setText(edit, "Медь");
    EXPECT_EQ(waitForText(edit, "Медь"), "Медь");
    EXPECT_TRUE(isEnabled(edit));
    // An id with no control throws; it does not return a null handle.
    EXPECT_THROW(control(window_, 999), win::Failure);
}

TEST_F(DriverTest, KnowsTheFocusedControl) {
    // The window may be found before its activation and focus have settled.
    EXPECT_TRUE(waitUntil([&] { return focusedWindow(window_) == control(window_, 10); }));
}

TEST_F(DriverTest, ReadsAndAnswersMessageBoxes) {
    // buttonId opens the box. answer is the button to press, and its number is what the fixture
    // then writes into the edit box.
    struct Case {
        int buttonId;
        std::string caption, text;
        std::vector<int> buttons;
        bool hasIcon;
        int answer;
    };
    const Case cases[] = {
        {11, "Заголовок", "Текст вопроса", {IDOK, IDCANCEL}, true, IDCANCEL},
        {12, "Вопрос", "Да или нет?", {IDYES, IDNO}, false, IDYES},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // The message box is modal, so the fixture's window stays blocked until the box is
        // answered.
        click(control(window_, c.buttonId));
        const auto box = waitForMessageBox(fixture_.id());
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->caption, c.caption);
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->buttons, c.buttons);
        EXPECT_EQ(box->hasIcon, c.hasIcon);
        // A button the box does not have throws before anything is posted, so the box is still
        // open for the real answer.
        EXPECT_THROW(answer(*box, 999), win::Failure);
        answerAndWait(*box, c.answer);
        EXPECT_FALSE(IsWindow(box->window));
        // The fixture writes the answer a while after its box has gone.
        ASSERT_TRUE(waitForMessageLoop(window_));
        // The edit box holds the pressed button's standard id as a number, for example "2" for
        // IDCANCEL and "6" for IDYES.
        EXPECT_EQ(text(control(window_, 10)), std::to_string(c.answer));
    }
}

TEST_F(DriverTest, PhotographsAWindow) {
    const std::string path = ownFolder() + "\\driver_fixture.bmp";
    saveScreenshot(window_, path);
    std::ifstream file(std::filesystem::path(win::widen(path)), std::ios::binary);
    BITMAPFILEHEADER header{};
    BITMAPINFOHEADER info{};
    file.read(reinterpret_cast<char *>(&header), sizeof header);
    file.read(reinterpret_cast<char *>(&info), sizeof info);
    RECT rect{};
    GetWindowRect(window_, &rect);
    // 0x4D42 is the BMP file signature. Its width and height must equal the window's outer size,
    // not the size of its client area.
    EXPECT_EQ(header.bfType, 0x4D42);
    EXPECT_EQ(info.biWidth, rect.right - rect.left);
    EXPECT_EQ(info.biHeight, rect.bottom - rect.top);
    file.close();
    std::filesystem::remove(std::filesystem::path(win::widen(path)));
}

TEST_F(DriverTest, WaitsForTheEndAndEndsWhatItStarted) {
    // A short wait returns false while the fixture's window is still open.
    EXPECT_FALSE(fixture_.waitForExit(100ms));
    PostMessageW(window_, WM_CLOSE, 0, 0);
    // WM_CLOSE makes the default procedure destroy the window. WM_DESTROY posts quit code 0, and
    // wWinMain returns 0.
    ASSERT_TRUE(fixture_.waitForExit());
    EXPECT_EQ(fixture_.exitCode(), 0u);

    Process other = Process::start(ownFolder() + "\\driver_fixture_window.exe", ownFolder());
    HWND otherWindow = waitForTopWindow(other.id(), "DriverFixture");
    ASSERT_NE(otherWindow, nullptr);
    // The same process reached through its window, as a program the test
    // did not start itself is.
    Process owner = Process::owning(otherWindow);
    EXPECT_EQ(owner.id(), other.id());
    // The fixture itself only ever returns 0, so exit code 1 can come only from terminate.
    other.terminate();
    EXPECT_FALSE(other.running());
    EXPECT_EQ(other.exitCode(), 1u);
    // The handle reached through the window sees the same exit, so a zero wait already succeeds.
    EXPECT_TRUE(owner.waitForExit(0ms));
}

TEST(ProcessTest, NamesTheProgramThatCannotStart) {
    try {
        // A program that does not exist must throw, and the message must carry the full path that
        // was tried.
        Process::start("C:\\nowhere\\missing.exe", "C:\\");
        FAIL() << "a missing program started";
    } catch (const win::Failure &error) {
        EXPECT_NE(std::string(error.what()).find("C:\\nowhere\\missing.exe"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace zolvan::driver
