// A real window made by the base: its size from twips, its DPI change and
// fonts, its colours, its tooltips, its commands and what happens when one of
// them throws; and a table that names a frame it lacks.
#include "common/win/table_window.h"

#include "tests/driver/message_box.h"
#include "common/win/message_box.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <utility>

namespace zolvan::win {
namespace {

// The ids start at 101. The two throwing ids exist only as commands the tests send; no control in
// the table carries them.
enum : int {
    kPlainLabel = 101,
    kRedLabel,
    kRedBox,
    kButton,
    kThrowsError, // commands that throw
    kThrowsOther,
};

constexpr COLORREF kRed = RGB(255, 0, 0);
// Left, top, width and height in twips. At 96 DPI these are 80, 60, 81 and 25 pixels.
constexpr TwipsRect kButtonRect{1200, 900, 1215, 375};
// 4620 twips wide: 308 pixels at 96 DPI and 462 at 144.
constexpr TwipsSize kClientArea{4620, 3045};
constexpr const char *kButtonTip = "Подсказка кнопки";

// Two labels, an edit box and a button. The second label and the edit box have red text, only the
// edit box and the button have a tabPlace, and only the button has a tooltip.
std::vector<ControlSpec> testControls() {
    // clang-format off
    return {
        {.name = "Label1", .id = kPlainLabel, .rect = {120, 120, 1500, 255}, .text = "Label1"},
        {.name = "Label2", .id = kRedLabel, .rect = {120, 480, 1500, 255}, .text = "Label2",
         .textColour = kRed},
        {.name = "Text1", .id = kRedBox, .kind = ControlKind::Edit, .rect = {1800, 120, 1500, 285},
         .text = "Text1", .tabPlace = 0, .textColour = kRed},
        {.name = "Command1", .id = kButton, .kind = ControlKind::Button, .rect = kButtonRect,
         .text = "Command1", .tabPlace = 1, .tooltip = kButtonTip},
    };
    // clang-format on
}

// A concrete window on the base: it creates itself in its constructor, exposes control() to the
// tests and records every command id it receives.
class TestWindow : public TableWindow {
public:
    // A popup has no frame, whose size at another DPI the system would
    // give only to a window really moved there.
    explicit TestWindow(DWORD style, bool keepsSize = false, HMENU menu = nullptr) {
        // The class name is registered once for the whole test program, so every TestWindow reuses
        // the first registration.
        create(GetModuleHandleW(nullptr),
               {.className = L"ZolvanTableWindowTest",
                .caption = "Окно",
                .style = style,
                .clientArea = kClientArea,
                .keepsSizeOnDpiChange = keepsSize,
                .creationError = "no window"},
               testControls(), nullptr, menu);
    }

    using TableWindow::control;

    std::vector<int> commands;

private:
    // The id is recorded before throwing, so a test can see that the throwing command ran.
    // kThrowsOther throws an int to reach the base's catch-all.
    void onCommand(int id, int) override {
        commands.push_back(id);
        if (id == kThrowsError) {
            throw Failure("Не удалось записать «C:\\Отчёт»: диск полон");
        }
        if (id == kThrowsOther) {
            throw 42;
        }
    }
};

// A client rectangle starts at 0, 0, so right and bottom are the width and height.
SIZE clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The control's place in its parent's client area.
PixelRect placeOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // The rect's two corners are mapped from screen coordinates to the parent's client
    // coordinates.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void expectPlace(HWND control, TwipsRect designed, int dpi) {
    const PixelRect expected = toPixels(designed, dpi);
    const PixelRect actual = placeOf(control);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

// The three cases differ in frame: a caption and border, the same with a menu bar, and a sizable
// frame. Each must still end with the designed client area.
TEST(TableWindow, ClientAreaAndControlsAreTheDesignedTwipsAtTheWindowsDpi) {
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING, 1, L"Файл");
    const struct {
        const char *what;
        DWORD style;
        HMENU menu;
    } cases[] = {
        {"framed", WS_CAPTION | WS_SYSMENU | WS_BORDER, nullptr},
        {"framed with a menu", WS_CAPTION | WS_SYSMENU | WS_BORDER, bar},
        {"sizable", WS_OVERLAPPEDWINDOW, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestWindow window(c.style, false, c.menu);
        const int dpi = windowDpi(window.handle());
        EXPECT_EQ(clientSize(window.handle()).cx, twipsToPixels(kClientArea.width, dpi));
        EXPECT_EQ(clientSize(window.handle()).cy, twipsToPixels(kClientArea.height, dpi));
        expectPlace(window.control(kButton), kButtonRect, dpi);
    }
}

TEST(TableWindow, DpiChangeLaysOutAgainAndFitsOrKeepsTheSuggestedSize) {
    constexpr int kNewDpi = 144;
    // An outer rectangle at 40, 30, sized 900 by 250.
    const RECT suggested{40, 30, 40 + 900, 30 + 250};
    for (const bool keepsSize : {false, true}) {
        SCOPED_TRACE(keepsSize ? "keeps the suggested size" : "fits its client area");
        // A popup has no frame, so with keepsSize its client area is the whole suggested 900 by
        // 250.
        TestWindow window(WS_POPUP, keepsSize);
        EXPECT_EQ(SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(kNewDpi, kNewDpi),
                               reinterpret_cast<LPARAM>(&suggested)),
                  0);

        RECT outer{};
        GetWindowRect(window.handle(), &outer);
        EXPECT_EQ(outer.left, suggested.left);
        EXPECT_EQ(outer.top, suggested.top);
        // Without keepsSize the client area is fitted again from twips: 4620 twips at 144 DPI give
        // 462 pixels of width.
        const SIZE expected =
            keepsSize ? SIZE{suggested.right - suggested.left, suggested.bottom - suggested.top}
                      : SIZE{twipsToPixels(kClientArea.width, kNewDpi),
                             twipsToPixels(kClientArea.height, kNewDpi)};
        EXPECT_EQ(clientSize(window.handle()).cx, expected.cx);
        EXPECT_EQ(clientSize(window.handle()).cy, expected.cy);
        // The controls follow the new DPI whichever size the window ends with.
        expectPlace(window.control(kButton), kButtonRect, kNewDpi);
    }
}

// A control never holds a deleted font: when its new font arrives, the one
// it had is still there, and only afterwards is it deleted.
TEST(TableWindow, DpiChangeGivesEveryControlItsNewFontBeforeTheOldOneGoes) {
    TestWindow window(WS_POPUP);
    struct Seen {
        HFONT held = nullptr;
        bool heldAlive = false;
        HFONT given = nullptr;
    };
    const int ids[] = {kPlainLabel, kRedLabel, kRedBox, kButton};
    std::vector<std::pair<HWND, Seen>> seen;
    for (const int id : ids) {
        seen.push_back({window.control(id), {}});
    }
    // The subclass procedure sees WM_SETFONT before the control does. It asks the control's own
    // procedure for the font it still holds and checks whether that font is still a live object.
    const auto watch = [](HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR data) -> LRESULT {
        if (message == WM_SETFONT) {
            auto &s = *reinterpret_cast<Seen *>(data);
            s.held = reinterpret_cast<HFONT>(DefSubclassProc(control, WM_GETFONT, 0, 0));
            s.heldAlive = GetObjectType(s.held) == OBJ_FONT;
            s.given = reinterpret_cast<HFONT>(wParam);
        }
        return DefSubclassProc(control, message, wParam, lParam);
    };
    for (auto &[control, s] : seen) {
        // Each control's Seen record is passed as the subclass data. seen is not resized after
        // this point, so these pointers stay valid.
        SetWindowSubclass(control, watch, 1, reinterpret_cast<DWORD_PTR>(&s));
    }
    const RECT suggested{0, 0, 900, 250};
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    for (auto &[control, s] : seen) {
        SCOPED_TRACE(GetDlgCtrlID(control));
        // Each subclass is removed first, as its data points into seen, which ends with this test.
        RemoveWindowSubclass(control, watch, 1);
        ASSERT_NE(s.given, nullptr) << "no new font";
        EXPECT_TRUE(s.heldAlive && s.held != s.given)
            << "the old font was gone before the new came";
        // GetObjectType gives 0 for a handle that is no longer an object, so this shows the old
        // font was deleted after the change.
        EXPECT_EQ(GetObjectType(s.held), 0u) << "the old font was kept";
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), s.given);
    }
}

TEST(TableWindow, ControlsWithAColourOfTheirOwnGetItAndTheOthersTheSystems) {
    TestWindow window(WS_POPUP);
    const struct {
        UINT message;
        int id;
        COLORREF colour;
    } cases[] = {
        {WM_CTLCOLORSTATIC, kRedLabel, kRed},
        {WM_CTLCOLOREDIT, kRedBox, kRed},
        {WM_CTLCOLORSTATIC, kPlainLabel, GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        HDC dc = GetDC(window.handle());
        // A marker colour the handler must replace. A control without a colour of its own must end
        // with the system's window text colour, not this marker.
        SetTextColor(dc, RGB(1, 2, 3));
        const LRESULT brush = SendMessageW(window.handle(), c.message, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(window.control(c.id)));
        EXPECT_NE(brush, 0);
        EXPECT_EQ(GetTextColor(dc), c.colour);
        ReleaseDC(window.handle(), dc);
    }
}

TEST(TableWindow, AThrowingCommandShowsAStopBoxAndTheWindowGoesOn) {
    const struct {
        int id;
        const char *text;
    } cases[] = {
        {kThrowsError, "Не удалось записать «C:\\Отчёт»: диск полон"},
        {kThrowsOther, "Непредвиденная ошибка."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TestWindow window(WS_POPUP);
        // The box is modal: it is read and answered from another thread.
        HWND owner = nullptr;
        // The box is found by process id on another thread, and its owner is read there before the
        // box is answered. `owner` is read only after get(), which waits for that thread.
        auto seen = std::async(std::launch::async, [&owner] {
            auto box = driver::waitForMessageBox(GetCurrentProcessId());
            if (box) {
                owner = GetWindow(box->window, GW_OWNER);
                driver::answer(*box, IDOK);
            }
            return box;
        });
        // SendMessageW returns only once the box is answered. A failed command's result is 0.
        EXPECT_EQ(SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED), 0), 0);
        const auto box = seen.get();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, c.text);
        // messageBox is given std::nullopt for the caption, and the box shows the program title.
        EXPECT_EQ(box->caption, kProgramTitle);
        EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
        EXPECT_TRUE(box->hasIcon);
        EXPECT_EQ(owner, window.handle());

        // A later command still runs: the failure ended only the action that met it.
        SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(kButton, BN_CLICKED), 0);
        EXPECT_EQ(window.commands, (std::vector<int>{c.id, kButton}));
    }
}

TEST(TableWindow, TheWindowEndsWithItsObjectAndTheObjectForgetsADestroyedWindow) {
    HWND gone = nullptr;
    {
        TestWindow window(WS_POPUP);
        gone = window.handle();
        ASSERT_TRUE(IsWindow(gone));
    }
    EXPECT_FALSE(IsWindow(gone));

    TestWindow window(WS_POPUP);
    // The window is destroyed from outside, so WM_NCDESTROY makes the object forget the handle and
    // its destructor finds no window left.
    DestroyWindow(window.handle());
    EXPECT_EQ(window.handle(), nullptr);
}

TEST(TableWindow, AControlsTooltipIsInATooltipTheWindowOwns) {
    TestWindow window(WS_POPUP);

    struct Found {
        HWND owner;
        std::vector<HWND> tooltips;
    } found{window.handle(), {}};
    // A tooltip is a top-level window owned by the window, not a child, so it is found among the
    // thread's top-level windows.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM lParam) {
            auto &f = *reinterpret_cast<Found *>(lParam);
            wchar_t className[64] = L"";
            GetClassNameW(candidate, className, 64);
            if (lstrcmpW(className, TOOLTIPS_CLASSW) == 0 &&
                GetWindow(candidate, GW_OWNER) == f.owner) {
                f.tooltips.push_back(candidate);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    // There must be a single tooltip owned by this window, holding a single tool.
    ASSERT_EQ(found.tooltips.size(), 1u);
    HWND tooltip = found.tooltips[0];
    ASSERT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[80] = L"";
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTM_ENUMTOOLSW copies the tool's text into this 80-character buffer.
    tool.lpszText = text;
    ASSERT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
    // The tool is identified by the button's handle in uId.
    EXPECT_EQ(reinterpret_cast<HWND>(tool.uId), window.control(kButton));
    EXPECT_EQ(std::wstring(text), widen(kButtonTip));
}

// A row that sits in a frame its table lacks is a fault of the table, told
// at once instead of reading past the table's end.
TEST(ControlTable, AFrameMissingFromTheTableIsRefused) {
    // Row 0 names frame 999, which is not in the table. The parent is a bare popup, because only
    // the table's check is under test.
    std::vector<ControlSpec> specs = testControls();
    specs[0].frameId = 999;
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    EXPECT_THROW(ControlTable(parent, specs, 96), std::logic_error);
    DestroyWindow(parent);
}

} // namespace
} // namespace zolvan::win
