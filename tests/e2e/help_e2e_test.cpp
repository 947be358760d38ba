// The calculator's help and About box driven under Wine: each test starts
// its own copy of zolvan.exe, with Help.chm beside it, in a fresh folder.
// Wine's help window shows no page here (its HTML engine is switched off)
// and another process cannot see which topic it asked for, so the tests
// check that the help window opens.
#include "calculator/app/control_ids.h"
#include "calculator/core/about_text.h"
#include "driver/message_box.h"
#include "e2e_files.h"
#include "driver/process.h"
#include "driver/screenshot.h"
#include "driver/window.h"
#include "win/wide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace zolvan::e2e {
namespace {

using namespace zolvan::calculator;
using namespace zolvan::driver;
namespace fs = std::filesystem;

const std::string kMainCaption = "Расчет сварочного трансформатора";
const std::string kHelpCaption = "СПРАВКА"; // the help file's own window type
const std::string kAboutCaption = "About Programm";

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = windowsPath(ZOLVAN_E2E_WORK_DIR) + "\\" + name_;
        fs::remove_all(fsPath(folder_));
        fs::create_directories(fsPath(folder_));
        for (const char *file : {"\\zolvan.exe", "\\Help.chm"}) {
            fs::copy_file(fsPath(ownFolder() + file), fsPath(folder_ + file));
        }
        app_ = Process::start(folder_ + "\\zolvan.exe", folder_, logPath());
        main_ = waitForTopWindow(app_.id(), win::narrow(kMainWindowClass), kMainCaption);
        ASSERT_NE(main_, nullptr) << "the main window did not appear";
    }

    void TearDown() override {
        if (HasFailure()) {
            // The whole screen, so that a box over the window shows too.
            const std::string shot = screenshotPath("failed-" + name_);
            try {
                saveScreenshot(GetDesktopWindow(), shot);
            } catch (const std::exception &error) {
                std::cerr << error.what() << '\n';
            }
            std::cerr << "kept for diagnosis: " << folder_ << " and " << shot << '\n';
            app_.terminate();
            return;
        }
        app_.terminate();
        std::error_code ignored;
        fs::remove_all(fsPath(folder_), ignored);
    }

    std::string logPath() const { return folder_ + "\\output.log"; }

    // Waits for the help window, photographs it when asked and closes it.
    void expectHelpWindowAndClose(const std::string &screenshot = {}) const {
        HWND help = waitForTopWindow(app_.id(), {}, kHelpCaption);
        ASSERT_NE(help, nullptr) << "no help window appeared";
        if (!screenshot.empty()) {
            RedrawWindow(help, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            saveScreenshot(help, screenshotPath(screenshot));
        }
        PostMessageW(help, WM_CLOSE, 0, 0);
        ASSERT_TRUE(waitForGone(help)) << "the help window stayed";
    }

    HWND openAbout() const {
        postCommand(main_, MHabout);
        HWND about = waitForTopWindow(app_.id(), win::narrow(about::kWindowClass), kAboutCaption);
        if (!about) {
            throw std::runtime_error("the About box did not appear");
        }
        return about;
    }

    std::string name_;
    std::string folder_;
    Process app_;
    HWND main_ = nullptr;
};

TEST_F(HelpTest, HelpMenuOpensTheHelpWindow) {
    postCommand(main_, MHelpHTML);
    expectHelpWindowAndClose("help-window");
}

TEST_F(HelpTest, F1InAnInputBoxOpensTheHelpWindow) {
    ASSERT_TRUE(focus(control(main_, Text2)));
    // The message loop, not the box, answers F1.
    PostMessageW(focusedWindow(main_), WM_KEYDOWN, VK_F1, 1);
    expectHelpWindowAndClose();
}

TEST_F(HelpTest, AboutBoxIsModalAndShowsTheDescriptionOnceOnEveryOpening) {
    // "OK" closes the first opening, the close box the second.
    for (const bool byOk : {true, false}) {
        SCOPED_TRACE(byOk ? "closed by OK" : "closed by its close box");
        HWND about = openAbout();
        EXPECT_EQ(text(control(about, about::Label1)), aboutDescription());
        EXPECT_EQ(text(control(about, about::Label2)), kAboutEmail);
        EXPECT_EQ(text(control(about, about::Label5)), kAboutSite);
        EXPECT_EQ(GetWindow(about, GW_OWNER), main_);
        EXPECT_FALSE(isEnabled(main_)) << "the main window takes input under the About box";
        if (byOk) {
            saveScreenshot(about, screenshotPath("about-box"));
            click(control(about, about::Command1));
        } else {
            PostMessageW(about, WM_CLOSE, 0, 0);
        }
        ASSERT_TRUE(waitForGone(about)) << "the About box stayed open";
        EXPECT_TRUE(isEnabled(main_));
    }
}

} // namespace
} // namespace zolvan::e2e
