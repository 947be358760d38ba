// The calculator's help and About box driven under Wine: each test starts
// its own copy of zolvan.exe, with Help.chm beside it, in a fresh folder.
// Wine's help window shows no page here (its HTML engine is switched off),
// so the tests read which help contexts reached the help engine from Wine's
// trace of it, in the standard error that the test's wrapper keeps.
#include "calculator/app/control_ids.h"
#include "calculator/core/about_text.h"
#include "tests/driver/message_box.h"
#include "tests/e2e/e2e_files.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/driver/process.h"
#include "tests/driver/screenshot.h"
#include "tests/driver/window.h"
#include "common/win/wide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zolvan::e2e {
namespace {

using namespace zolvan::calculator;
using namespace zolvan::driver;
namespace fs = std::filesystem;

const std::string kMainCaption = "Расчет сварочного трансформатора";
const std::string kHelpCaption = "СПРАВКА"; // the help file's own window type
const std::string kAboutCaption = "About Programm";

// The contexts of the HH_HELP_CONTEXT calls traced in the standard error
// from byte `from` on, in order; a line still being written is left out.
std::vector<int> helpContexts(std::size_t from) {
    const std::string log = readBytes(windowsPath(ZOLVAN_E2E_STDERR_LOG));
    const std::string call = "HtmlHelpW (";
    const std::string context = "command=HH_HELP_CONTEXT, data=";
    std::vector<int> contexts;
    for (std::size_t end; from < log.size() && (end = log.find('\n', from)) != std::string::npos;
         from = end + 1) {
        const std::string line = log.substr(from, end - from);
        const std::size_t at = line.find(context);
        if (line.find(call) != std::string::npos && at != std::string::npos) {
            contexts.push_back(std::stoi(line.substr(at + context.size()), nullptr, 16));
        }
    }
    return contexts;
}

class HelpTest : public EndToEndTest {
protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        for (const char *file : {"\\zolvan.exe", "\\Help.chm"}) {
            fs::copy_file(fsPath(ownFolder() + file), fsPath(folder_ + file));
        }
        // Wine traces each call of the help engine to the standard error.
        SetEnvironmentVariableW(L"WINEDEBUG", L"-all,+htmlhelp");
        traceFrom_ = readBytes(windowsPath(ZOLVAN_E2E_STDERR_LOG)).size();
        app_ = Process::start(folder_ + "\\zolvan.exe", folder_, logPath());
        main_ = waitForTopWindow(app_.id(), win::narrow(kMainWindowClass), kMainCaption);
        ASSERT_NE(main_, nullptr) << "the main window did not appear";
    }

    void endTest() override { app_.terminate(); }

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

    std::size_t traceFrom_ = 0;
    Process app_;
    HWND main_ = nullptr;
};

TEST_F(HelpTest, HelpMenuOpensTheHelpWindow) {
    postCommand(main_, MHelpHTML);
    expectHelpWindowAndClose("help-window");
}

// F1 over each field opens the topic its table names, and over a menu the
// topic of the highlighted item, read from the help engine's trace: edit
// boxes, the edit field inside a combo box (one with a topic, one without)
// and menu items, a grey one too. A key stroke inside the help window is not checked here: under
// Wine the focus goes back to the calculator's window a moment after the help window has taken it,
// so such a key may land in the field again.
TEST_F(HelpTest, F1OpensTheTopicOfTheFocusedFieldOrTheHighlightedMenuItem) {
    const auto field = [&](int id) {
        return [this, id] { ASSERT_TRUE(focus(control(main_, id))) << "control " << id; };
    };
    const auto comboEdit = [&](int id) {
        return [this, id] {
            HWND edit = FindWindowExW(control(main_, id), nullptr, L"Edit", nullptr);
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(focus(edit)) << "the edit field of " << id;
        };
    };
    // Opens "Файл" from the keyboard (Alt, Down: its first item highlighted)
    // and moves the highlight with `keys`. Each key is taken in turn, F1 too.
    const auto menu = [&](std::vector<UINT> keys) {
        return [this, keys] {
            ASSERT_TRUE(bringToFront(main_));
            strikeKey(VK_MENU);
            strikeKey(VK_DOWN);
            ASSERT_NE(waitForTopWindow(app_.id(), "#32768"), nullptr) << "no menu opened";
            for (const UINT key : keys) {
                strikeKey(key);
            }
        };
    };
    const struct {
        const char *what;
        std::function<void()> point;
        int context;
    } cases[] = {
        {"Text4", field(Text4), 1},
        {"Text3", field(Text3), 2},
        {"Text2", field(Text2), 3},
        {"Text1", field(Text1), 4},
        {"Combo3's edit field", comboEdit(Combo3), 5},
        {"Text10", field(Text10), 6},
        {"Combo1's edit field", comboEdit(Combo1), 0},
        {"\"Записать на диск\", grey", menu({}), 7},
        {"\"Выход\"", menu({VK_UP}), 6},
        {"\"Провод и окно…\", grey", menu({VK_RIGHT}), 9},
        {"\"Регулировка тока…\", grey", menu({VK_RIGHT, VK_DOWN}), 10},
        {"\"Намотка и потери…\", grey", menu({VK_RIGHT, VK_DOWN, VK_DOWN}), 11},
        {"\"Помощь\" in its menu", menu({VK_RIGHT, VK_RIGHT}), 8},
        {"\"О программе\"", menu({VK_RIGHT, VK_RIGHT, VK_UP}), 8},
    };
    std::vector<int> expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.point();
        strikeKey(VK_F1);
        expectHelpWindowAndClose();
        // A menu still open closes; elsewhere Esc does nothing. The next
        // case's keys come after these.
        strikeKey(VK_ESCAPE);
        strikeKey(VK_ESCAPE);
        expected.push_back(c.context);
    }
    // The menu's call comes after anything the key strokes left queued.
    postCommand(main_, MHelpHTML);
    expected.push_back(0);
    std::vector<int> contexts;
    waitUntil([&] { return (contexts = helpContexts(traceFrom_)).size() >= expected.size(); });
    EXPECT_EQ(contexts, expected);
    expectHelpWindowAndClose();
}

TEST_F(HelpTest, F1InTheWireWindowOpensItsTopic) {
    type(control(main_, Text2), "160");
    click(control(main_, cndCalc));
    ASSERT_EQ(waitForText(control(main_, Text5), "10400"), "10400");
    postCommand(main_, MSwire);
    HWND wire = waitForTopWindow(app_.id(), win::narrow(wire::kWindowClass), "Провод и окно");
    ASSERT_NE(wire, nullptr) << "the window did not open";
    for (const int field : {wire::FillLimit, wire::Fill}) {
        ASSERT_TRUE(focus(control(wire, field)));
        strikeKey(VK_F1);
        expectHelpWindowAndClose(field == wire::Fill ? "help-wire-window" : "");
    }
    std::vector<int> contexts;
    waitUntil([&] { return (contexts = helpContexts(traceFrom_)).size() >= 2; });
    EXPECT_EQ(contexts, (std::vector<int>{9, 9}));
}

TEST_F(HelpTest, F1InTheRegulationWindowOpensItsTopic) {
    type(control(main_, Text2), "160");
    click(control(main_, cndCalc));
    ASSERT_EQ(waitForText(control(main_, Text5), "10400"), "10400");
    postCommand(main_, MSregulation);
    HWND regulation =
        waitForTopWindow(app_.id(), win::narrow(regulation::kWindowClass), "Регулировка тока");
    ASSERT_NE(regulation, nullptr) << "the window did not open";
    ASSERT_TRUE(focus(control(regulation, regulation::Tap1)));
    strikeKey(VK_F1);
    expectHelpWindowAndClose();
    std::vector<int> contexts;
    waitUntil([&] { return !(contexts = helpContexts(traceFrom_)).empty(); });
    EXPECT_EQ(contexts, (std::vector<int>{10}));
}

TEST_F(HelpTest, F1InTheWindingWindowOpensItsTopic) {
    type(control(main_, Text2), "160");
    click(control(main_, cndCalc));
    ASSERT_EQ(waitForText(control(main_, Text5), "10400"), "10400");
    postCommand(main_, MSwinding);
    HWND winding =
        waitForTopWindow(app_.id(), win::narrow(winding::kWindowClass), "Намотка и потери");
    ASSERT_NE(winding, nullptr) << "the window did not open";
    ASSERT_TRUE(focus(control(winding, winding::Efficiency)));
    strikeKey(VK_F1);
    expectHelpWindowAndClose("help-winding-window");
    std::vector<int> contexts;
    waitUntil([&] { return !(contexts = helpContexts(traceFrom_)).empty(); });
    EXPECT_EQ(contexts, (std::vector<int>{11}));
}

TEST_F(HelpTest, AboutBoxIsModalAndShowsTheDescriptionOnceOnEveryOpening) {
    // "OK" closes the first opening, the close box the second.
    for (const bool byOk : {true, false}) {
        SCOPED_TRACE(byOk ? "closed by OK" : "closed by its close box");
        HWND about = openAbout();
        EXPECT_EQ(text(control(about, about::Description)), calculator::aboutDescription());
        EXPECT_EQ(text(control(about, about::Email)), calculator::kAboutEmail);
        EXPECT_EQ(text(control(about, about::Site)), calculator::kAboutSite);
        EXPECT_EQ(GetWindow(about, GW_OWNER), main_);
        EXPECT_FALSE(isEnabled(main_)) << "the main window takes input under the About box";
        if (byOk) {
            saveScreenshot(about, screenshotPath("about-box"));
            click(control(about, about::Ok));
        } else {
            PostMessageW(about, WM_CLOSE, 0, 0);
        }
        ASSERT_TRUE(waitForGone(about)) << "the About box stayed open";
        EXPECT_TRUE(isEnabled(main_));
    }
}

} // namespace
} // namespace zolvan::e2e
