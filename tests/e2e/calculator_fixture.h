// The calculator driven under Wine as a user would: each test starts its own
// copy of zolvan.exe in a fresh folder and ends it. The fixture and the
// helpers the calculator's windows' tests share.
#pragma once

#include "calculator/app/control_ids.h"
#include "common/win/wide.h"
#include "tests/driver/message_box.h"
#include "tests/driver/process.h"
#include "tests/driver/screenshot.h"
#include "tests/driver/window.h"
#include "tests/e2e/e2e_files.h"
#include "tests/e2e/e2e_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zolvan::e2e {

// The tests read as the window is written: by its control ids and the
// driver's verbs.
using namespace zolvan::calculator;
using namespace zolvan::driver;
namespace fs = std::filesystem;

inline const std::string kCaption = "Расчет сварочного трансформатора";
inline const std::string kSaveQuestion =
    "Добавить результат в файл(Да) или записать как новый(Нет)?";
inline const std::string kSaveCaption = "Запись результата в файл";

// The lines of a Windows-1251 file whose every line ends with CR LF; a lone
// CR or LF, or a last line without its end, fails the test.
std::vector<std::string> crlfLines(const std::string &bytes);

struct ExpectedBox {
    std::string caption;
    std::string text;
    std::vector<int> buttons;
    bool hasIcon;
};

void expectBox(const MessageBoxView &box, const ExpectedBox &expected);

class CalculatorTest : public EndToEndTest {
protected:
    void SetUp() override {
        EndToEndTest::SetUp();
        fs::copy_file(fsPath(ownFolder() + "\\zolvan.exe"), fsPath(program()));
        startApp("output");
    }

    // Starts the calculator in the test's folder and waits for its window.
    void startApp(const std::string &logName) {
        app_ = Process::start(program(), folder_, folder_ + "\\" + logName + ".log");
        window_ = waitForTopWindow(app_.id(), win::narrow(kMainWindowClass), kCaption);
        ASSERT_NE(window_, nullptr) << "the main window did not appear";
    }

    void endTest() override { app_.terminate(); }

    std::string program() const { return folder_ + "\\zolvan.exe"; }
    std::string reportPath() const { return folder_ + "\\report.txt"; }
    HWND item(int id) const { return control(window_, id); }

    bool hasFocus(int id) const {
        HWND focused = focusedWindow(window_);
        return focused && (focused == item(id) || GetParent(focused) == item(id));
    }

    MessageBoxView nextBox(DWORD pid = 0) const { return nextBoxOf(pid ? pid : app_.id()); }

    // Types the current and runs the calculation with the other defaults.
    void calculateDefault() const {
        type(item(Text2), "160");
        click(item(cndCalc));
        ASSERT_EQ(waitForText(item(Text5), "10400"), "10400");
    }

    // Chooses "Записать на диск" and answers its question. The window's
    // thread writes the file once the question is gone and looks at its
    // messages again only when it is done (or shows why it failed), so the
    // save is over when the window answers. Nothing opens the report
    // meanwhile: the program cannot replace a file that is open.
    void save(int answerId) const {
        postCommand(window_, MFsave);
        const MessageBoxView question = nextBox();
        expectBox(question, {kSaveCaption, kSaveQuestion, {IDYES, IDNO}, false});
        answerAndWait(question, answerId);
        if (!waitForMessageLoop(window_)) {
            throw std::runtime_error("the window did not come back from saving");
        }
    }

    // Opens "Файл" from the keyboard, as a user without a mouse does (Alt,
    // then Down, which also highlights its first item), and returns its popup.
    HWND openFileMenu() const {
        if (!bringToFront(window_)) {
            throw std::runtime_error("the window did not come to the front");
        }
        strikeKey(VK_MENU);
        strikeKey(VK_DOWN);
        HWND popup = waitForTopWindow(app_.id(), "#32768");
        if (!popup) {
            throw std::runtime_error("the menu \"Файл\" did not open");
        }
        return popup;
    }

    // Closes the open menu and leaves the menu bar, as Esc twice does. The
    // keys reach the window's controls again once Tab moves the focus on
    // from the first box.
    void closeMenu(HWND popup) const {
        strikeKey(VK_ESCAPE);
        strikeKey(VK_ESCAPE);
        ASSERT_TRUE(waitForGone(popup)) << "the menu stayed open";
        strikeKey(VK_TAB);
        ASSERT_TRUE(waitUntil([&] { return hasFocus(Text3); })) << "the menu bar kept the keys";
    }

    // The report once it has `count` lines and no program writes it.
    std::vector<std::string> waitForReportLines(std::size_t count) const {
        std::string bytes;
        waitUntil([&] {
            bytes = readSettled(reportPath()).value_or("");
            return std::count(bytes.begin(), bytes.end(), '\n') ==
                   static_cast<std::ptrdiff_t>(count);
        });
        return crlfLines(bytes);
    }

    Process app_;
    HWND window_ = nullptr;
};

} // namespace zolvan::e2e
