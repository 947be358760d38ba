// The calculator's main window driven under Wine as a user would: each test
// starts its own copy of zolvan.exe in a fresh folder and ends it.
#include "tests/e2e/calculator_fixture.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <functional>
#include <optional>
#include <set>
#include <utility>

namespace zolvan::e2e {
namespace {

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

} // namespace
} // namespace zolvan::e2e
