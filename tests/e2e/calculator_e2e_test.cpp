// The calculator's main window driven under Wine as a user would: each test
// starts its own copy of zolvan.exe in a fresh folder and ends it.
#include "calculator/app/control_ids.h"
#include "calculator/app/window_picture_paint.h"
#include "tests/driver/message_box.h"
#include "tests/e2e/e2e_files.h"
#include "tests/driver/process.h"
#include "tests/driver/screenshot.h"
#include "tests/driver/window.h"
#include "common/encoding.h"
#include "common/win/wide.h"

#include <gtest/gtest.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

namespace zolvan::e2e {
namespace {

using namespace zolvan::calculator;
using namespace zolvan::driver;
namespace fs = std::filesystem;

const std::string kCaption = "Расчет сварочного трансформатора";
const std::string kSaveQuestion = "Добавить результат в файл(Да) или записать как новый(Нет)?";
const std::string kSaveCaption = "Запись результата в файл";

// The lines of a Windows-1251 file whose every line ends with CR LF; a lone
// CR or LF, or a last line without its end, fails the test.
std::vector<std::string> crlfLines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file does not end with CR LF";
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF in " << line;
        lines.push_back(cp1251ToUtf8(line));
        start = end + 2;
    }
    return lines;
}

std::string localeText(const SYSTEMTIME &time, bool date) {
    wchar_t buffer[128] = {};
    if (date) {
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, buffer, 128);
    } else {
        GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, buffer, 128);
    }
    return win::narrow(buffer);
}

// Every date line the program may have written between `from` and `to`.
std::set<std::string> dateLines(SYSTEMTIME from, const SYSTEMTIME &to) {
    const auto ticks = [](const SYSTEMTIME &time) {
        FILETIME file{};
        SystemTimeToFileTime(&time, &file);
        return (ULONGLONG{file.dwHighDateTime} << 32 | file.dwLowDateTime) / 10'000'000;
    };
    std::set<std::string> lines;
    from.wMilliseconds = 0;
    for (ULONGLONG second = ticks(from), last = ticks(to); second <= last; ++second) {
        const ULONGLONG value = second * 10'000'000;
        const FILETIME file{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
        SYSTEMTIME time{};
        FileTimeToSystemTime(&file, &time);
        lines.insert("Дата: " + localeText(time, true) + "Время: " + localeText(time, false));
    }
    return lines;
}

struct ExpectedBox {
    std::string caption;
    std::string text;
    std::vector<int> buttons;
    bool hasIcon;
};

void expectBox(const MessageBoxView &box, const ExpectedBox &expected) {
    EXPECT_EQ(box.caption, expected.caption);
    EXPECT_EQ(box.text, expected.text);
    EXPECT_EQ(box.buttons, expected.buttons);
    EXPECT_EQ(box.hasIcon, expected.hasIcon) << expected.text;
}

class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = windowsPath(ZOLVAN_E2E_WORK_DIR) + "\\" + name_;
        fs::remove_all(fsPath(folder_));
        fs::create_directories(fsPath(folder_));
        fs::copy_file(fsPath(ownFolder() + "\\zolvan.exe"), fsPath(program()));
        startApp("output");
    }

    // Starts the calculator in the test's folder and waits for its window.
    void startApp(const std::string &logName) {
        app_ = Process::start(program(), folder_, folder_ + "\\" + logName + ".log");
        window_ = waitForTopWindow(app_.id(), win::narrow(kMainWindowClass), kCaption);
        ASSERT_NE(window_, nullptr) << "the main window did not appear";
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

    std::string program() const { return folder_ + "\\zolvan.exe"; }
    std::string reportPath() const { return folder_ + "\\report.txt"; }
    HWND item(int id) const { return control(window_, id); }

    bool hasFocus(int id) const {
        HWND focused = focusedWindow(window_);
        return focused && (focused == item(id) || GetParent(focused) == item(id));
    }

    MessageBoxView nextBox(DWORD pid = 0) const {
        auto box = waitForMessageBox(pid ? pid : app_.id());
        if (!box) {
            throw std::runtime_error("no message box appeared");
        }
        return *box;
    }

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

    std::string name_;
    std::string folder_;
    Process app_;
    HWND window_ = nullptr;
};

TEST_F(CalculatorTest, FreshWindowShowsTheDefaults) {
    const std::pair<int, const char *> boxes[] = {
        {Text4, "220"}, {Text3, "65"}, {Text2, ""}, {Text1, ""}, {Text10, "1,42"}, {Text5, ""},
        {Text6, ""},    {Text7, ""},   {Text8, ""}, {Text9, ""}, {Text11, ""},     {Text12, ""},
    };
    for (const auto &[id, expected] : boxes) {
        EXPECT_EQ(text(item(id)), expected) << "box " << id;
    }
    const std::vector<std::string> materials{"Медь", "Алюминий"};
    const std::vector<std::string> cores{"Стержневой", "Тор"};
    const std::tuple<int, std::vector<std::string>, const char *> lists[] = {
        {Combo1, materials, "Медь"}, {Combo2, materials, "Медь"}, {Combo3, cores, "Стержневой"}};
    for (const auto &[id, items, shown] : lists) {
        EXPECT_EQ(comboItems(item(id)), items) << "list " << id;
        EXPECT_EQ(comboSelection(item(id)), 0) << "list " << id;
        EXPECT_EQ(text(item(id)), shown) << "list " << id;
    }
    // The window shows before it puts the focus into the first box.
    EXPECT_TRUE(waitUntil([&] { return hasFocus(Text4); }));
}

TEST_F(CalculatorTest, InputBoxesTakeDigitsAndTheCommaOnly) {
    for (const int id : {Text4, Text3, Text2, Text1, Text10}) {
        HWND box = item(id);
        pressKey(box, VK_END);
        const std::string before = text(box);
        type(box, ".aя-");
        EXPECT_EQ(text(box), before) << "box " << id;
        type(box, "1,5");
        EXPECT_EQ(text(box), before + "1,5") << "box " << id;
    }
}

TEST_F(CalculatorTest, EnterMovesTheFocusOn) {
    const std::pair<int, int> moves[] = {{Text4, Text3}, {Text1, Combo1}, {Text10, cndCalc}};
    for (const auto &[from, to] : moves) {
        ASSERT_TRUE(focus(item(from))) << "box " << from << " did not take the focus";
        const std::string before = text(item(from));
        pressEnter(item(from));
        EXPECT_TRUE(waitUntil([&, to = to] { return hasFocus(to); }))
            << "Enter in " << from << " did not move the focus to " << to;
        EXPECT_EQ(text(item(from)), before) << "Enter reached box " << from;
    }
}

TEST_F(CalculatorTest, TypingTheCurrentSuggestsACoreSection) {
    const std::pair<const char *, const char *> steps[] = {
        {"1", "0,5292"}, {"6", "8,4672"}, {"0", "84,672"}};
    for (const auto &[typed, suggested] : steps) {
        type(item(Text2), typed);
        EXPECT_EQ(waitForText(item(Text1), suggested), suggested) << "after " << typed;
    }
    // Another core type waits for the next change of the current.
    selectItem(item(Combo3), 1);
    EXPECT_EQ(text(item(Text1)), "84,672");
    type(item(Text2), "\b0");
    EXPECT_EQ(waitForText(item(Text1), "60,48"), "60,48");
}

// One design whose eight inputs and seven results all differ: a box read
// for another's line, or a result shown in another's box, changes a line.
// The report line, the box and what it shows, in the report's order.
struct Field {
    std::size_t line;
    std::string reportLine;
    int box;
    std::string shown;
};
const Field kDesign[] = {
    {5, "Напряжение сети               :          230", Text4, "230"},
    {6, "Выходное напряжение           :          62,5", Text3, "62,5"},
    {7, "Максимальный сварочный ток    :          135", Text2, "135"},
    {8, "Сечение трансформатора        :          38", Text1, "38"},
    {9, "Материал  I обмотки           :          Алюминий", Combo1, "Алюминий"},
    {10, "Материал II обмотки           :          Медь", Combo2, "Медь"},
    {11, "Тип сердечника                :          Тор", Combo3, "Тор"},
    {12, "Макс. индукция сердечника (Тл):          1,3", Text10, "1,3"},
    {16, "Габаритная мощность трансформатора (вт): 8370", Text5, "8370"},
    {17, "Требуемая  мощность трансформатора (вт): 3375", Text11, "3375"},
    {18, "Количество витков  I обмотки   :         212", Text6, "212"},
    {19, "Количество витков II обмотки   :         57", Text7, "57"},
    {20, "Сечение провода  I обмотки(mm2):         7", Text8, "7"},
    {21, "Сечение провода II обмотки(mm2):         17", Text9, "17"},
    {22, "Максимальный ток I обмотки  (А):         36,3", Text12, "36,29717"},
};

TEST_F(CalculatorTest, EveryInputReachesItsReportLineAndEveryResultItsBox) {
    setText(item(Text4), "230");
    setText(item(Text3), "62,5");
    selectItem(item(Combo1), 1); // "Алюминий"
    selectItem(item(Combo3), 1); // "Тор"
    type(item(Text2), "135");
    setText(item(Text1), "38"); // over the suggested section
    setText(item(Text10), "1,3");
    click(item(cndCalc));
    ASSERT_EQ(waitForText(item(Text5), "8370"), "8370");
    EXPECT_FALSE(findMessageBox(app_.id()).has_value());
    for (const Field &field : kDesign) {
        EXPECT_EQ(text(item(field.box)), field.shown) << "box " << field.box;
    }
    saveScreenshot(window_, screenshotPath("zolvan-main"));

    save(IDNO);
    const std::vector<std::string> lines = waitForReportLines(25);
    ASSERT_EQ(lines.size(), 25u);
    for (const Field &field : kDesign) {
        EXPECT_EQ(lines[field.line], field.reportLine) << "box " << field.box;
    }
}

// The report items as the open menu shows them: grey until a calculation has
// completed, then black, and "Записать на диск" chosen with the keyboard
// asks its question.
TEST_F(CalculatorTest, ReportItemsAreGreyUntilTheFirstCalculationThenWorkFromTheMenu) {
    // The black of the item texts in the upper part of the open menu, where
    // the two report items are, once the highlight has moved from the first
    // item up round to "Выход" at the bottom.
    const auto reportItemsInk = [&](HWND popup) {
        strikeKey(VK_UP);
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        ScreenImage pixels;
        RECT upper{};
        const bool settled = waitUntil([&] {
            pixels = screenImage(popup);
            upper = {3, 3, pixels.width - 3, pixels.height * 45 / 100};
            const RECT lower{3, pixels.height * 60 / 100, pixels.width - 3, pixels.height - 3};
            return pixels.count(highlight, lower) > 0 && pixels.count(highlight, upper) == 0;
        });
        EXPECT_TRUE(settled) << "the highlight did not move to \"Выход\"";
        return pixels.count(GetSysColor(COLOR_MENUTEXT), upper);
    };

    ASSERT_TRUE(waitUntil([&] { return hasFocus(Text4); }));
    HWND menu = openFileMenu();
    EXPECT_EQ(reportItemsInk(menu), 0) << "a report item is not grey before a calculation";
    saveScreenshot(menu, screenshotPath("menu-file-grey"));
    closeMenu(menu);

    calculateDefault();
    menu = openFileMenu();
    EXPECT_GT(reportItemsInk(menu), 0) << "the report items stayed grey after a calculation";
    saveScreenshot(menu, screenshotPath("menu-file"));
    strikeKey(VK_DOWN); // round to "Записать на диск"
    strikeKey(VK_RETURN);
    const MessageBoxView question = nextBox();
    expectBox(question, {kSaveCaption, kSaveQuestion, {IDYES, IDNO}, false});
    answerAndWait(question, IDNO);
    EXPECT_EQ(waitForReportLines(25).size(), 25u);
}

TEST_F(CalculatorTest, ExitButtonAndFileExitEndTheProgram) {
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"\"Выход\"", [&] { click(item(cndExit)); }},
        {"Файл → Выход",
         [&] {
             openFileMenu();
             strikeKey(VK_UP); // round from the first item to "Выход"
             strikeKey(VK_RETURN);
         }},
    };
    for (const auto &[name, choose] : ways) {
        SCOPED_TRACE(name);
        if (!app_.running()) {
            startApp("output-again");
        }
        choose();
        ASSERT_TRUE(app_.waitForExit()) << "the program still runs";
        EXPECT_EQ(app_.exitCode(), 0u);
    }
}

// The frames' captions in their own colours, green over the inputs and red
// over the results; nothing else in a fresh window is either.
TEST_F(CalculatorTest, FrameCaptionsShowInTheirColours) {
    const COLORREF green = RGB(0, 128, 0);
    const COLORREF red = RGB(255, 0, 0);
    RECT window{};
    GetWindowRect(window_, &window);
    const auto inWindow = [&](int frame) {
        RECT rect{};
        GetWindowRect(item(frame), &rect);
        OffsetRect(&rect, -window.left, -window.top);
        return rect;
    };
    // Once on top and painted.
    ASSERT_TRUE(bringToFront(window_));
    ScreenImage pixels;
    waitUntil([&] {
        pixels = screenImage(window_);
        return pixels.count(green, inWindow(Frame2)) > 0 && pixels.count(red, inWindow(Frame1)) > 0;
    });
    EXPECT_GT(pixels.count(green, inWindow(Frame2)), 0) << "\"Ввод данных\" is not green";
    EXPECT_EQ(pixels.count(red, inWindow(Frame2)), 0);
    EXPECT_GT(pixels.count(red, inWindow(Frame1)), 0) << "\"Расчетные данные\" is not red";
    EXPECT_EQ(pixels.count(green, inWindow(Frame1)), 0);
}

TEST_F(CalculatorTest, LowOutputVoltageAsksAndFocusesIt) {
    setText(item(Text3), "47");
    type(item(Text2), "160");
    click(item(cndCalc));
    const MessageBoxView box = nextBox();
    expectBox(box,
              {"Ошибка ввода!", "Выходное напряжение мало! Продолжить?", {IDOK, IDCANCEL}, false});
    answerAndWait(box, IDOK);
    EXPECT_TRUE(waitUntil([&] { return hasFocus(Text3); }));
    EXPECT_EQ(text(item(Text5)), "");
}

TEST_F(CalculatorTest, OverflowShowsBothMessagesAndFocusesTheCoreSection) {
    type(item(Text2), "160");
    setText(item(Text1), "10");
    setText(item(Text10), "0,01");
    click(item(cndCalc));
    const ExpectedBox expected[] = {
        {"ZOLVAN", "Произошла ошибка: 6-Переполнение", {IDOK}, true},
        {"ZOLVAN", "Введенное значение слишком мало!", {IDOK}, false},
    };
    for (const ExpectedBox &message : expected) {
        const MessageBoxView box = nextBox();
        expectBox(box, message);
        answerAndWait(box, IDOK);
    }
    EXPECT_TRUE(waitUntil([&] { return hasFocus(Text1); }));
    EXPECT_EQ(text(item(Text5)), "");
}

TEST_F(CalculatorTest, SecondCopyRefusesToStart) {
    Process second = Process::start(program(), folder_, folder_ + "\\second-output.log");
    const MessageBoxView box = nextBox(second.id());
    expectBox(box, {"ZOLVAN", "Проект уже запущен!", {IDOK}, false});
    EXPECT_TRUE(topWindows(second.id(), win::narrow(kMainWindowClass), {}, true).empty());
    answerAndWait(box, IDOK);
    EXPECT_TRUE(second.waitForExit());
    EXPECT_TRUE(topWindows(second.id(), win::narrow(kMainWindowClass), {}, true).empty());
    EXPECT_TRUE(app_.running());
}

// A window of ours inside another program's window. That program's thread
// sends it WM_DESTROY when it destroys its window, after the window's own
// WM_DESTROY, and waits while `whileDestroyed` runs: the program is held
// between its window's end and its own.
class ChildHold {
public:
    ChildHold(HWND parent, std::function<void()> whileDestroyed)
        : whileDestroyed_(std::move(whileDestroyed)),
          window_(CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr)) {
        if (!window_) {
            throw std::runtime_error("cannot put a window into the calculator's");
        }
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        staticProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&proc)));
    }
    ChildHold(const ChildHold &) = delete;
    ChildHold &operator=(const ChildHold &) = delete;
    ~ChildHold() {
        if (IsWindow(window_)) {
            DestroyWindow(window_);
        }
    }

    // Waits for `condition`, taking the messages sent to this thread meanwhile.
    template <class Condition> static bool pumpUntil(Condition condition) {
        return waitUntil([&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
            return condition();
        });
    }

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto *self = reinterpret_cast<ChildHold *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_DESTROY && self->whileDestroyed_) {
            std::exchange(self->whileDestroyed_, nullptr)();
        }
        return CallWindowProcW(self->staticProc_, window, message, wParam, lParam);
    }

    std::function<void()> whileDestroyed_;
    HWND window_;
    WNDPROC staticProc_ = nullptr;
};

// The user sees the program gone with its window; the process may take a
// moment more to end, and must not turn the next start away meanwhile.
TEST_F(CalculatorTest, ClosedAndStartedAgainAtOnceOpensANewWindow) {
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Process next;
        HWND nextWindow = nullptr;
        std::optional<MessageBoxView> refusal;
        const ChildHold hold(window_, [&] {
            next = Process::start(program(), folder_,
                                  folder_ + "\\output-" + std::to_string(round) + ".log");
            waitUntil([&] {
                nextWindow = waitForTopWindow(next.id(), win::narrow(kMainWindowClass), kCaption,
                                              Timeout(0));
                refusal = findMessageBox(next.id());
                return nextWindow || refusal;
            });
        });
        PostMessageW(window_, WM_CLOSE, 0, 0);
        ASSERT_TRUE(ChildHold::pumpUntil([&] { return !IsWindow(window_); }))
            << "the window stayed";
        app_ = std::move(next);
        window_ = nextWindow;
        ASSERT_NE(window_, nullptr) << (refusal ? refusal->text : "no window appeared");
    }
}

TEST_F(CalculatorTest, SaveIsIgnoredUntilTheFirstCalculation) {
    postCommand(window_, MFsave);
    // Posted messages are handled in order: once the digit shows, the
    // command has been handled, and a question would exist by now.
    pressKey(item(Text4), VK_END);
    typePosted(item(Text4), "5");
    EXPECT_EQ(waitForText(item(Text4), "2205"), "2205");
    ASSERT_FALSE(hasDialog(app_.id())) << "a disabled menu item did something";
    EXPECT_FALSE(fs::exists(fsPath(reportPath())));

    // The same command is heard once a calculation has completed.
    setText(item(Text4), "220");
    calculateDefault();
    save(IDNO);
    EXPECT_EQ(waitForReportLines(25).size(), 25u);
}

TEST_F(CalculatorTest, SaveAppendsOnYesAndReplacesOnNo) {
    calculateDefault();
    SYSTEMTIME before{};
    GetLocalTime(&before);
    save(IDYES);
    save(IDYES);
    const auto lines = waitForReportLines(50);
    SYSTEMTIME after{};
    GetLocalTime(&after);
    ASSERT_EQ(lines.size(), 50u);
    const std::set<std::string> dates = dateLines(before, after);
    for (const std::size_t first : {0u, 25u}) {
        EXPECT_EQ(lines[first], "");
        EXPECT_TRUE(dates.count(lines[first + 1])) << lines[first + 1];
        // What the window showed reaches the report.
        EXPECT_EQ(lines[first + 7], "Максимальный сварочный ток    :          160");
        EXPECT_EQ(lines[first + 16], "Габаритная мощность трансформатора (вт): 10400");
        EXPECT_EQ(lines[first + 22], "Максимальный ток I обмотки  (А):         48,19");
        EXPECT_EQ(lines[first + 24], "");
    }

    save(IDNO);
    EXPECT_EQ(waitForReportLines(25).size(), 25u);
}

TEST_F(CalculatorTest, FailedSaveNamesTheFileAndKeepsTheOldReport) {
    calculateDefault();
    save(IDYES);
    ASSERT_EQ(waitForReportLines(25).size(), 25u);
    const std::string old = readBytes(reportPath());

    // Held open without write sharing, as another program may hold it.
    // Running as root under Wine, neither the read-only attribute nor the
    // folder's rights stop a write; a sharing violation does.
    const HeldFile held(reportPath());
    for (const int answerId : {IDYES, IDNO}) {
        save(answerId);
        const MessageBoxView error = nextBox();
        EXPECT_NE(error.text.find(reportPath()), std::string::npos) << error.text;
        EXPECT_TRUE(error.hasIcon) << error.text;
        answerAndWait(error, IDOK);
        EXPECT_EQ(readBytes(reportPath()), old) << "answer " << answerId;
    }
}

std::size_t dialogCount(DWORD pid) {
    std::pair<DWORD, std::size_t> search{pid, 0};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto &[id, count] = *reinterpret_cast<std::pair<DWORD, std::size_t> *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            count += owner == id && className(window) == "#32770";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// A folder named report.txt refuses to be opened for writing even under Wine
// as root, as Program Files refuses a standard user.
TEST_F(CalculatorTest, ProgramFolderTheUserMayNotWriteSendsTheReportToDocuments) {
    fs::create_directory(fsPath(reportPath()));
    const std::string userReport = knownFolder(FOLDERID_Documents) + "\\ZOLVAN\\report.txt";
    std::error_code ignored;
    fs::remove(fsPath(userReport), ignored);

    calculateDefault();
    save(IDYES);
    const MessageBoxView told = nextBox();
    expectBox(told, {"ZOLVAN", "Отчет записан в файл " + userReport, {IDOK}, true});
    answerAndWait(told, IDOK);
    std::vector<std::string> lines = crlfLines(readBytes(userReport));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[16], "Габаритная мощность трансформатора (вт): 10400");

    // Told once a run: the next save writes and shows nothing, so the box
    // that follows is the next question, alone.
    save(IDYES);
    postCommand(window_, MFsave);
    const MessageBoxView question = nextBox();
    EXPECT_EQ(question.text, kSaveQuestion);
    EXPECT_EQ(dialogCount(app_.id()), 1u);
    answerAndWait(question, IDYES);
    EXPECT_TRUE(waitUntil([&] {
        const std::string bytes = readBytes(userReport);
        return std::count(bytes.begin(), bytes.end(), '\n') == 75;
    }));
    EXPECT_TRUE(fs::is_directory(fsPath(reportPath())));
    fs::remove(fsPath(userReport), ignored);
}

const std::string kWireCaption = "Провод и окно";

// The calculator's windows "Провод и окно", shown or not.
std::vector<HWND> wireWindows(DWORD pid) {
    return topWindows(pid, win::narrow(wire::kWindowClass), {}, true);
}

// How an open menu draws its highlighted item: its text on the highlight in
// the highlight's own text colour, or greyed (in another colour), as an
// item that is not enabled.
enum class ItemLook { Unknown, Greyed, Enabled };

ItemLook highlightedItem(HWND menu) {
    const ScreenImage image = screenImage(menu);
    const COLORREF highlights[] = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_MENUHILIGHT)};
    const auto isHighlight = [&](COLORREF c) {
        return std::find(std::begin(highlights), std::end(highlights), c) != std::end(highlights);
    };
    RECT box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (isHighlight(image.at(x, y))) {
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                       std::max<LONG>(box.right, x), std::max<LONG>(box.bottom, y)};
            }
        }
    }
    bool text = false;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            const COLORREF c = image.at(x, y);
            if (c == GetSysColor(COLOR_HIGHLIGHTTEXT)) {
                return ItemLook::Enabled;
            }
            text = text || !isHighlight(c);
        }
    }
    return text ? ItemLook::Greyed : ItemLook::Unknown;
}

class WireWindowTest : public CalculatorTest {
protected:
    // Opens "Сервис" through the real menu with the keyboard, as a user
    // without a mouse would: F10 into the menu bar, Right to "Сервис", Down
    // opens it with its one item highlighted. Another process cannot read a
    // menu's items here, so the item's state shows only in the popup's
    // pixels; until the popup has painted them, the screen may still show
    // an earlier popup there, so a test waits for the look it expects.
    HWND openServiceMenu() const {
        if (!focus(item(Text4))) {
            throw std::runtime_error("the first box did not take the focus");
        }
        for (const UINT key : {VK_F10, VK_RIGHT, VK_DOWN}) {
            strikeKey(key);
        }
        HWND menu = waitFor([&]() -> HWND {
            for (HWND popup : topWindows(app_.id(), "#32768")) {
                if (highlightedItem(popup) != ItemLook::Unknown) {
                    return popup;
                }
            }
            return nullptr;
        });
        if (!menu) {
            throw std::runtime_error("the menu \"Сервис\" did not open");
        }
        return menu;
    }
};

TEST_F(WireWindowTest, MenuItemIsGreyedUntilACalculationCompletes) {
    HWND menu = openServiceMenu();
    EXPECT_TRUE(waitUntil([&] { return highlightedItem(menu) == ItemLook::Greyed; }))
        << "the item is not greyed before a calculation";
    saveScreenshot(menu, screenshotPath("service-menu-greyed"));
    strikeKey(VK_RETURN);
    // Keys are handled in order: once a digit struck after Enter shows, Enter
    // has been handled and the menu has closed, or the digit would not have
    // reached the box.
    strikeKey(VK_END);
    strikeKey('5');
    ASSERT_EQ(waitForText(item(Text4), "2205"), "2205");
    EXPECT_TRUE(wireWindows(app_.id()).empty()) << "a greyed menu item opened the window";

    setText(item(Text4), "220");
    calculateDefault();
    menu = openServiceMenu();
    EXPECT_TRUE(waitUntil([&] { return highlightedItem(menu) == ItemLook::Enabled; }))
        << "the item is still greyed after a calculation";
    saveScreenshot(menu, screenshotPath("service-menu"));
    strikeKey(VK_RETURN);
    HWND wire = waitForTopWindow(app_.id(), win::narrow(wire::kWindowClass), kWireCaption);
    ASSERT_NE(wire, nullptr) << "the menu item did not open the window";
    EXPECT_EQ(GetWindow(wire, GW_OWNER), window_);
    EXPECT_FALSE(isEnabled(window_)) << "the main window takes input under the window";
    click(control(wire, wire::Close));
    ASSERT_TRUE(waitForGone(wire));
    EXPECT_TRUE(isEnabled(window_));
}

TEST_F(WireWindowTest, TypingTheWindowSizeUpdatesTheVerdictAndIsKept) {
    calculateDefault();
    postCommand(window_, MSwire);
    HWND wire = waitForTopWindow(app_.id(), win::narrow(wire::kWindowClass), kWireCaption);
    ASSERT_NE(wire, nullptr);
    const auto box = [&](int id) { return control(wire, id); };
    // The wire for the exact sections at once, 48,19277 / 8 and 160 / 8.
    EXPECT_EQ(text(box(wire::Section)), "6,024");
    EXPECT_EQ(text(box(wire::StandardDiameter)), "2,8");
    EXPECT_EQ(text(box(wire::Strands + wire::kSecondWinding)), "5 × 2,36");
    EXPECT_EQ(caption(box(wire::Verdict)), "Введите ширину и высоту окна");

    // The window's key filter: the point and letters stay out.
    type(box(wire::WindowWidth), "6.0a");
    type(box(wire::WindowHeight), "60");
    EXPECT_EQ(text(box(wire::WindowWidth)), "60");
    EXPECT_EQ(waitForText(box(wire::Verdict), "Обмотки помещаются в окно"),
              "Обмотки помещаются в окно");
    EXPECT_EQ(text(box(wire::Fill)), "27,8");
    EXPECT_EQ(text(box(wire::MaximumCurrent)), "172");
    photograph(wire, "wire-window");

    type(box(wire::WindowWidth), "\b\b30");
    const std::string tooSmall = "Обмотки не помещаются: нужно окно не меньше 3334 мм²";
    EXPECT_EQ(waitForText(box(wire::Verdict), tooSmall), tooSmall);
    EXPECT_EQ(text(box(wire::MaximumCurrent)), "86"); // 0,3 x 1800 / 6,25
    pressKey(box(wire::FillLimit), VK_END);
    type(box(wire::FillLimit), "\b\b\b,");
    EXPECT_EQ(waitForText(box(wire::MaximumCurrent), "ошибка"), "ошибка");
    EXPECT_EQ(caption(box(wire::Verdict)), "Коэффициент заполнения — число от 0,05 до 0,8");

    PostMessageW(wire, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(wire));
    postCommand(window_, MSwire);
    wire = waitForTopWindow(app_.id(), win::narrow(wire::kWindowClass), kWireCaption);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(text(control(wire, wire::WindowWidth)), "30");
    EXPECT_EQ(text(control(wire, wire::FillLimit)), ",");
}

// The share of the drawn window's pixels that are the windings' copper, in
// %, as the screen shows the picture; nothing until it shows a window.
std::optional<double> pictureCopperShare(HWND wire, COLORREF outline) {
    const ScreenImage image = screenImage(wire);
    RECT window{};
    RECT box{};
    GetWindowRect(wire, &window);
    GetWindowRect(control(wire, wire::Picture), &box);
    OffsetRect(&box, -window.left, -window.top);
    const int copper =
        image.count(kPrimaryCopperColour, box) + image.count(kSecondaryCopperColour, box);
    const int inside = copper + image.count(kWindowColour, box) + image.count(outline, box);
    if (copper == 0 || image.count(outline, box) == 0) {
        return std::nullopt;
    }
    return 100.0 * copper / inside;
}

// ПВ sizes the wire: typing it changes the sections, the check, the duty's
// figures, the core's limit and the picture, whose coloured share is the fill.
TEST_F(WireWindowTest, TypingTheDutyUpdatesTheSectionsTheVerdictAndThePicture) {
    calculateDefault();
    postCommand(window_, MSwire);
    HWND wire = waitForTopWindow(app_.id(), win::narrow(wire::kWindowClass), kWireCaption);
    ASSERT_NE(wire, nullptr);
    const auto box = [&](int id) { return control(wire, id); };
    type(box(wire::WindowWidth), "60");
    type(box(wire::WindowHeight), "60");
    EXPECT_EQ(waitForText(box(wire::Verdict), "Обмотки помещаются в окно"),
              "Обмотки помещаются в окно");
    EXPECT_EQ(text(box(wire::Duty)), "25");
    EXPECT_EQ(text(box(wire::Density)), "8,0");
    EXPECT_EQ(text(box(wire::ContinuousCurrent)), "80");
    EXPECT_EQ(text(box(wire::CurrentAt60)), "103");
    EXPECT_EQ(text(box(wire::MinutesInTen)), "2,5");
    EXPECT_EQ(text(box(wire::EquivalentPower)), "5200");
    EXPECT_EQ(caption(box(wire::CoreLimit)),
              "Сердечник рассчитан на ток до 160 А: его ограничивает сечение");
    std::optional<double> share;
    EXPECT_TRUE(waitUntil([&] {
        share = pictureCopperShare(wire, kLimitColour);
        return share && std::abs(*share - 27.8) <= 2;
    })) << "copper drawn over "
        << share.value_or(-1) << " % of the window, not 27,8";

    pressKey(box(wire::Duty), VK_END);
    type(box(wire::Duty), "\b\b40");
    const std::string tooSmall = "Обмотки не помещаются: нужно окно не меньше 4217 мм²";
    EXPECT_EQ(waitForText(box(wire::Verdict), tooSmall), tooSmall);
    EXPECT_EQ(text(box(wire::Section)), "7,62");
    EXPECT_EQ(text(box(wire::Section + wire::kSecondWinding)), "25,298");
    EXPECT_EQ(text(box(wire::Density)), "6,3");
    EXPECT_EQ(text(box(wire::CopperArea)), "1264,9");
    EXPECT_EQ(text(box(wire::Fill)), "35,1");
    EXPECT_EQ(text(box(wire::MaximumCurrent)), "136");
    EXPECT_EQ(caption(box(wire::CoreLimit)),
              "Сердечник рассчитан на ток до 136 А: его ограничивает окно");
    EXPECT_TRUE(waitUntil([&] {
        share = pictureCopperShare(wire, kOverLimitColour);
        return share && std::abs(*share - 35.1) <= 2;
    })) << "copper drawn over "
        << share.value_or(-1) << " % of the window, not 35,1";
    // The verdict turns red with the outline.
    EXPECT_TRUE(waitUntil([&] {
        RECT window{};
        RECT verdict{};
        GetWindowRect(wire, &window);
        GetWindowRect(box(wire::Verdict), &verdict);
        OffsetRect(&verdict, -window.left, -window.top);
        return screenImage(wire).count(kOverLimitColour, verdict) > 0;
    }));
    photograph(wire, "wire-window-duty");

    type(box(wire::Duty), "\b\b");
    EXPECT_EQ(waitForText(box(wire::Verdict), "Введите ПВ (%)"), "Введите ПВ (%)");
    EXPECT_EQ(text(box(wire::Section)), "нет данных");
    EXPECT_EQ(text(box(wire::ContinuousCurrent)), "нет данных");
    PostMessageW(wire, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(wire));
}

const std::string kRegulationCaption = "Регулировка тока";

std::vector<HWND> regulationWindows(DWORD pid) {
    return topWindows(pid, win::narrow(regulation::kWindowClass), {}, true);
}

// Whether any of a control's pixels on the screen are red, as the window
// paints it now rather than what the screen showed there before: warnings are.
bool showsRed(HWND window, HWND control) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT outer{};
    RECT box{};
    GetWindowRect(window, &outer);
    GetWindowRect(control, &box);
    OffsetRect(&box, -outer.left, -outer.top);
    return screenImage(window).count(kOverLimitColour, box) > 0;
}

// The window opens from the second item of "Сервис".
class RegulationWindowTest : public WireWindowTest {};

// Only once a calculation has completed.
TEST_F(RegulationWindowTest, MenuItemOpensItsWindowOnlyAfterACalculation) {
    // The command that reaches the window all the same opens nothing: once a
    // character posted after it shows, the command has been handled.
    setText(item(Text4), "");
    postCommand(window_, MSregulation);
    typePosted(item(Text4), "7");
    ASSERT_EQ(waitForText(item(Text4), "7"), "7");
    EXPECT_TRUE(regulationWindows(app_.id()).empty()) << "the command opened the window";
    setText(item(Text4), "220");

    openServiceMenu();
    strikeKey(VK_DOWN);
    strikeKey(VK_RETURN);
    // Once a digit struck after Enter shows, the menu has closed.
    strikeKey(VK_END);
    strikeKey('5');
    ASSERT_EQ(waitForText(item(Text4), "2205"), "2205");
    EXPECT_TRUE(regulationWindows(app_.id()).empty()) << "a greyed menu item opened the window";

    setText(item(Text4), "220");
    calculateDefault();
    HWND menu = openServiceMenu();
    strikeKey(VK_DOWN);
    EXPECT_TRUE(waitUntil([&] { return highlightedItem(menu) == ItemLook::Enabled; }))
        << "the item is still greyed after a calculation";
    strikeKey(VK_RETURN);
    HWND regulation =
        waitForTopWindow(app_.id(), win::narrow(regulation::kWindowClass), kRegulationCaption);
    ASSERT_NE(regulation, nullptr) << "the menu item did not open the window";
    EXPECT_EQ(GetWindow(regulation, GW_OWNER), window_);
    EXPECT_FALSE(isEnabled(window_)) << "the main window takes input under the window";
    // The full winding and the design's currents at once.
    EXPECT_EQ(caption(control(regulation, regulation::TapTurns)), "83");
    EXPECT_EQ(caption(control(regulation, regulation::TapInduction)), "1,43");
    EXPECT_EQ(caption(control(regulation, regulation::OpenCircuitVoltage)),
              "Напряжение холостого хода U0: 66,3 В");
    EXPECT_EQ(caption(control(regulation, regulation::ChokeCurrent)),
              "160\r\n140\r\n120\r\n100\r\n80");
    click(control(regulation, regulation::Close));
    ASSERT_TRUE(waitForGone(regulation));
    EXPECT_TRUE(isEnabled(window_));
}

TEST_F(RegulationWindowTest, TypingTapsUpdatesTheirRowsAndWarningsAndTheButtonProposesTaps) {
    calculateDefault();
    postCommand(window_, MSregulation);
    HWND regulation =
        waitForTopWindow(app_.id(), win::narrow(regulation::kWindowClass), kRegulationCaption);
    ASSERT_NE(regulation, nullptr);
    const auto box = [&](int id) { return control(regulation, id); };
    EXPECT_TRUE(waitUntil([&] { return !showsRed(regulation, box(regulation::TapWarnings)); }))
        << "the warnings are red before any tap";

    // The window's key filter keeps the letter out.
    type(box(regulation::Tap1), "7a6");
    type(box(regulation::Tap2), "70");
    type(box(regulation::Tap3), "66");
    EXPECT_EQ(text(box(regulation::Tap1)), "76");
    const std::string warned = "\r\n\r\n\r\nнапряжение выше 80 В, индукция выше 1,7 Тл";
    EXPECT_EQ(waitForText(box(regulation::TapWarnings), warned), warned);
    EXPECT_EQ(caption(box(regulation::TapTurns)), "83\r\n76\r\n70\r\n66");
    EXPECT_EQ(caption(box(regulation::TapVoltage)), "66,3\r\n72,4\r\n78,6\r\n83,3");
    EXPECT_EQ(caption(box(regulation::TapInduction)), "1,43\r\n1,56\r\n1,69\r\n1,79");
    EXPECT_TRUE(waitUntil([&] { return showsRed(regulation, box(regulation::TapWarnings)); }))
        << "the warnings are not red";
    photograph(regulation, "regulation-window");

    click(box(regulation::ProposeTaps));
    EXPECT_EQ(waitForText(box(regulation::TapTurns), "83\r\n80\r\n77\r\n74\r\n71"),
              "83\r\n80\r\n77\r\n74\r\n71");
    EXPECT_EQ(text(box(regulation::Tap1)), "80");
    EXPECT_EQ(text(box(regulation::Tap4)), "71");
    EXPECT_EQ(text(box(regulation::Tap5)), "");
    EXPECT_EQ(caption(box(regulation::TapWarnings)), "\r\n\r\n\r\n\r\n");

    // A current the open-circuit voltage cannot hold an arc at: none here,
    // so a range too long for the table says how many it shows.
    pressKey(box(regulation::ChokeStep), VK_END);
    type(box(regulation::ChokeStep), "\b\b5");
    const std::string shown = "Показаны первые 10 токов из 20: увеличьте шаг";
    EXPECT_EQ(waitForText(box(regulation::ChokeNote), shown), shown);

    PostMessageW(regulation, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(regulation));
    // The taps are kept for the next opening.
    postCommand(window_, MSregulation);
    regulation =
        waitForTopWindow(app_.id(), win::narrow(regulation::kWindowClass), kRegulationCaption);
    ASSERT_NE(regulation, nullptr);
    EXPECT_EQ(text(control(regulation, regulation::Tap2)), "77");
    EXPECT_EQ(text(control(regulation, regulation::ChokeStep)), "20");
    PostMessageW(regulation, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(regulation));
}

} // namespace
} // namespace zolvan::e2e
