// The windows that follow a calculation, "Провод и окно", "Регулировка
// тока" and "Намотка и потери", opened from "Сервис" and typed into as a
// user would.
#include "tests/e2e/calculator_fixture.h"

#include "calculator/app/window_picture_paint.h"

#include <cmath>
#include <optional>

namespace zolvan::e2e {
namespace {

const std::string kWireCaption = "Провод и окно";

// The calculator's windows "Провод и окно", shown or not.
std::vector<HWND> wireWindows(DWORD pid) {
    return topWindows(pid, win::narrow(wire::kWindowClass), {}, true);
}

// How an open menu draws its highlighted item: its text on the highlight in
// the highlight's own text colour, or greyed (in another colour), as an
// item that is not enabled; and which of its items it is.
enum class ItemLook { Unknown, Greyed, Enabled };

struct Highlight {
    ItemLook look = ItemLook::Unknown;
    int row = -1; // of the menu's items, from the top
};

Highlight highlight(HWND menu, int items) {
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
    const int row = box.bottom < 0 ? -1 : (box.top + box.bottom) / 2 * items / image.height;
    bool text = false;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            const COLORREF c = image.at(x, y);
            if (c == GetSysColor(COLOR_HIGHLIGHTTEXT)) {
                return {ItemLook::Enabled, row};
            }
            text = text || !isHighlight(c);
        }
    }
    return {text ? ItemLook::Greyed : ItemLook::Unknown, row};
}

// "Сервис" holds three items.
constexpr int kServiceItems = 3;

ItemLook highlightedItem(HWND menu) {
    return highlight(menu, kServiceItems).look;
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
    EXPECT_EQ(text(box(wire::Strands2)), "5 × 2,36");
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
    EXPECT_EQ(text(box(wire::Section2)), "25,298");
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
    EXPECT_EQ(caption(control(regulation, regulation::ChokeElectrode)),
              "4 и 5\r\n4\r\n3 и 4\r\n3\r\n2");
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
    // A current between the table's rows gets the rule's range of electrodes.
    pressKey(box(regulation::ChokeFrom), VK_END);
    type(box(regulation::ChokeFrom), "\b\b\b85");
    const std::string electrodes = "≈ 2,1–2,8\r\n2\r\n2\r\n2\r\n2";
    EXPECT_EQ(waitForText(box(regulation::ChokeElectrode), electrodes), electrodes);
    EXPECT_EQ(caption(box(regulation::ChokeCurrent)), "85\r\n80\r\n75\r\n70\r\n65");
    photograph(regulation, "regulation-window-electrodes");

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

const std::string kWindingCaption = "Намотка и потери";

// The window opens from the third item of "Сервис".
class WindingWindowTest : public RegulationWindowTest {
protected:
    HWND openWinding() const {
        postCommand(window_, MSwinding);
        return waitForTopWindow(app_.id(), win::narrow(winding::kWindowClass), kWindingCaption);
    }
    // Opens "Сервис" with the highlight on "Намотка и потери…" in the look
    // it is expected to have.
    HWND highlightWindingItem(ItemLook look) const {
        HWND menu = openServiceMenu();
        strikeKey(VK_DOWN);
        strikeKey(VK_DOWN);
        const bool shown = waitUntil([&] {
            const Highlight item = highlight(menu, kServiceItems);
            return item.row == 2 && item.look == look;
        });
        if (!shown) {
            throw std::runtime_error("the third item of \"Сервис\" is not highlighted so");
        }
        return menu;
    }
};

TEST_F(WindingWindowTest, MenuItemIsGreyedUntilACalculationAndOpensAModalWindow) {
    closeMenu(highlightWindingItem(ItemLook::Greyed));
    calculateDefault();
    HWND menu = highlightWindingItem(ItemLook::Enabled);
    saveScreenshot(menu, screenshotPath("service-menu-winding"));
    strikeKey(VK_RETURN);
    HWND winding = waitForTopWindow(app_.id(), win::narrow(winding::kWindowClass), kWindingCaption);
    ASSERT_NE(winding, nullptr) << "the menu item did not open the window";
    EXPECT_EQ(GetWindow(winding, GW_OWNER), window_);
    EXPECT_FALSE(isEnabled(window_)) << "the main window takes input under the window";
    click(control(winding, winding::Close));
    ASSERT_TRUE(waitForGone(winding));
    EXPECT_TRUE(isEnabled(window_));
}

// The worked example at the defaults, 160 A: the square leg of 92,0 mm in
// its boxes, a 60 x 60 mm window typed; then a measured turn. The window's
// size and ПВ are the wire window's own.
TEST_F(WindingWindowTest, FiguresFollowTheTypingAndTheBoxesTheWireWindowShares) {
    calculateDefault();
    HWND winding = openWinding();
    ASSERT_NE(winding, nullptr);
    const auto box = [&](int id) { return control(winding, id); };
    EXPECT_EQ(text(box(winding::LegWidth)), "92,0");
    EXPECT_EQ(text(box(winding::StackThickness)), "92,0");
    EXPECT_EQ(text(box(winding::MeanTurn)), "нет данных");
    EXPECT_EQ(caption(box(winding::WindingsNote)), "Введите ширину и высоту окна или длину витка");

    type(box(winding::WindowWidth), "60");
    type(box(winding::WindowHeight), "60");
    EXPECT_EQ(waitForText(box(winding::MeanTurn), "455"), "455");
    EXPECT_EQ(text(box(winding::LegBuild)), "27,8");
    EXPECT_EQ(text(box(winding::Length)), "37,8");
    EXPECT_EQ(text(box(winding::LengthToBuy2)), "12,5");
    EXPECT_EQ(text(box(winding::MassToBuy)), "2,23");
    EXPECT_EQ(text(box(winding::ResistanceHot)), "133,9");
    EXPECT_EQ(text(box(winding::Loss2)), "311");
    EXPECT_EQ(text(box(winding::CopperLoss)), "622");
    EXPECT_EQ(text(box(winding::GrossSection)), "84,7");
    EXPECT_EQ(text(box(winding::SteelLoss)), "92");
    EXPECT_EQ(text(box(winding::Efficiency)), "85,5");
    EXPECT_EQ(text(box(winding::MeanHeat)), "247");
    EXPECT_EQ(caption(box(winding::WindingsNote)), "");
    photograph(winding, "winding-window");

    type(box(winding::TurnLength), "480");
    EXPECT_EQ(waitForText(box(winding::Length), "39,8"), "39,8");
    EXPECT_EQ(text(box(winding::LengthToBuy2)), "13,2");
    EXPECT_EQ(text(box(winding::MeanTurn)), "480");
    PostMessageW(winding, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(winding));

    postCommand(window_, MSwire);
    HWND wire = waitForTopWindow(app_.id(), win::narrow(wire::kWindowClass), kWireCaption);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(text(control(wire, wire::WindowWidth)), "60");
    EXPECT_EQ(text(control(wire, wire::Fill)), "27,8");
    pressKey(control(wire, wire::Duty), VK_END);
    type(control(wire, wire::Duty), "\b\b40");
    EXPECT_EQ(waitForText(control(wire, wire::Section2), "25,298"), "25,298");
    PostMessageW(wire, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(wire));

    // Thicker wire at ПВ 40: less loss, of which 40 % on average.
    winding = openWinding();
    ASSERT_NE(winding, nullptr);
    EXPECT_EQ(text(box(winding::Duty)), "40");
    EXPECT_EQ(text(box(winding::TurnLength)), "480");
    EXPECT_EQ(text(box(winding::CopperLoss)), "519");
    EXPECT_EQ(text(box(winding::MeanCopperLoss)), "207");
    PostMessageW(winding, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(winding));
}

// A leg box left at the design's square leg, or typed back to it, follows
// the next design: at 120 A the section is 63,504 cm², the leg 79,7 mm.
TEST_F(WindingWindowTest, ALegLeftAtTheSquareLegFollowsTheNextDesign) {
    calculateDefault();
    HWND winding = openWinding();
    ASSERT_NE(winding, nullptr);
    const auto box = [&](int id) { return control(winding, id); };
    type(box(winding::WindowWidth), "60");
    type(box(winding::WindowHeight), "60");
    EXPECT_EQ(waitForText(box(winding::GrossSection), "84,7"), "84,7");
    pressKey(box(winding::LegWidth), VK_END);
    type(box(winding::LegWidth), "\b\b\b\b80");
    // 80 x 92,017 mm.
    EXPECT_EQ(waitForText(box(winding::GrossSection), "73,6"), "73,6");
    EXPECT_EQ(caption(box(winding::LossNote)), "Сечение стали на 13 % меньше расчётного");
    type(box(winding::LegWidth), "\b\b92,0");
    EXPECT_EQ(waitForText(box(winding::GrossSection), "84,7"), "84,7");
    PostMessageW(winding, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(winding));

    setText(item(Text2), "120");
    click(item(cndCalc));
    ASSERT_EQ(waitForText(item(Text5), "7800"), "7800");
    winding = openWinding();
    ASSERT_NE(winding, nullptr);
    EXPECT_EQ(text(box(winding::LegWidth)), "79,7");
    EXPECT_EQ(text(box(winding::StackThickness)), "79,7");
    EXPECT_EQ(text(box(winding::GrossSection)), "63,5");
    PostMessageW(winding, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(winding));
}

// Ten test turns on the design's core: 30 V give 1,62 T, 33 V 1,78 T,
// above the saturation limit of "Регулировка тока", 1,7 T until it is
// raised there to 1,8 T.
TEST_F(WindingWindowTest, TheTestWindingsInductionIsRedAboveTheSaturationLimit) {
    calculateDefault();
    HWND winding = openWinding();
    ASSERT_NE(winding, nullptr);
    const auto box = [&](int id) { return control(winding, id); };
    EXPECT_EQ(text(box(winding::MeasuredMains)), "220");
    type(box(winding::TestTurns), "10");
    type(box(winding::TestVoltage), "30");
    EXPECT_EQ(waitForText(box(winding::TestInduction), "1,62"), "1,62");
    EXPECT_EQ(text(box(winding::PrimaryTurns)), "73");
    EXPECT_EQ(text(box(winding::SecondaryTurns)), "22");
    EXPECT_EQ(caption(box(winding::MoreTurns)), "на 3 витка меньше, чем в расчёте");
    EXPECT_TRUE(waitUntil([&] { return !showsRed(winding, box(winding::TestInduction)); }))
        << "the induction is red below the limit";

    pressKey(box(winding::TestVoltage), VK_END);
    type(box(winding::TestVoltage), "\b3");
    EXPECT_EQ(waitForText(box(winding::TestInduction), "1,78"), "1,78");
    EXPECT_TRUE(waitUntil([&] { return showsRed(winding, box(winding::TestInduction)); }))
        << "the induction is not red above the limit";
    photograph(winding, "winding-window-saturated");
    PostMessageW(winding, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(winding));

    postCommand(window_, MSregulation);
    HWND regulation =
        waitForTopWindow(app_.id(), win::narrow(regulation::kWindowClass), kRegulationCaption);
    ASSERT_NE(regulation, nullptr);
    pressKey(control(regulation, regulation::Saturation), VK_END);
    type(control(regulation, regulation::Saturation), "\b8");
    EXPECT_EQ(text(control(regulation, regulation::Saturation)), "1,8");
    PostMessageW(regulation, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(regulation));

    winding = openWinding();
    ASSERT_NE(winding, nullptr);
    EXPECT_EQ(text(box(winding::TestInduction)), "1,78");
    EXPECT_TRUE(waitUntil([&] { return !showsRed(winding, box(winding::TestInduction)); }))
        << "the induction is red below the raised limit";
    PostMessageW(winding, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(winding));
}

// A toroid has an outside D x h and a hole d in place of the leg and the
// window: 200 x 50 mm around a hole of 80 mm.
TEST_F(WindingWindowTest, AToroidsBoxesAreItsOutsideAndItsHole) {
    selectItem(item(Combo3), 1);
    calculateDefault();
    HWND winding = openWinding();
    ASSERT_NE(winding, nullptr);
    const auto box = [&](int id) { return control(winding, id); };
    EXPECT_EQ(GetDlgItem(winding, winding::LegWidth), nullptr);
    EXPECT_EQ(GetDlgItem(winding, winding::WindowHeight), nullptr);
    EXPECT_EQ(caption(box(winding::ToroidSizeLabel)), "Тор D × h (мм)");
    EXPECT_EQ(text(box(winding::ToroidDiameter)), "");
    EXPECT_EQ(caption(box(winding::WindingsNote)),
              "Введите внутренний диаметр окна или длину витка");
    type(box(winding::WindowDiameter), "80");
    type(box(winding::ToroidDiameter), "80");
    type(box(winding::ToroidHeight), "50");
    const std::string narrow = "Наружный диаметр должен быть больше внутреннего";
    EXPECT_EQ(waitForText(box(winding::WindingsNote), narrow), narrow);
    EXPECT_EQ(text(box(winding::MeanTurn)), "ошибка");
    pressKey(box(winding::ToroidDiameter), VK_END);
    type(box(winding::ToroidDiameter), "\b\b200");
    EXPECT_EQ(waitForText(box(winding::MeanTurn), "284"), "284");
    EXPECT_EQ(text(box(winding::LegBuild)), "29,3");
    EXPECT_EQ(text(box(winding::GrossSection)), "30,0");
    EXPECT_EQ(caption(box(winding::LossNote)), "Сечение стали на 50 % меньше расчётного");
    photograph(winding, "winding-window-toroid");
    PostMessageW(winding, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitForGone(winding));
}

} // namespace
} // namespace zolvan::e2e
