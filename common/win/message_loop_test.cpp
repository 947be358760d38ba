// The one message loop: what ends it, the code it returns and the WM_QUIT it
// leaves for a loop outside.
#include "common/win/message_loop.h"

#include <gtest/gtest.h>

#include <optional>

namespace zolvan::win {
namespace {

// Ends a loop that would otherwise wait for ever, with a code no case expects.
constexpr int kDeadlineCode = -1;
void CALLBACK deadline(HWND, UINT, UINT_PTR, DWORD) {
    PostQuitMessage(kDeadlineCode);
}

std::optional<int> takeQuit() {
    MSG message;
    if (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        return static_cast<int>(message.wParam);
    }
    return std::nullopt;
}

TEST(MessageLoop, EndsAtQuitOrOnceTheDialogIsGoneLeavingAQuitMetMeanwhile) {
    struct Case {
        const char *what;
        LoopEnd end;
        bool closeWindow;
        std::optional<int> postedQuit;
        // None where no WM_QUIT ended the loop.
        std::optional<int> returned;
        std::optional<int> quitLeft;
    };
    const Case cases[] = {
        {"a program's loop outlives its window", LoopEnd::Quit, true, 7, 7, std::nullopt},
        {"a modal loop ends with its window", LoopEnd::DialogGone, true, std::nullopt, std::nullopt,
         std::nullopt},
        {"a modal loop passes a quit on", LoopEnd::DialogGone, false, 5, 5, 5},
    };
    for (const Case &c : cases) {
        // WM_CLOSE destroys a static control, as the default procedure does.
        HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
        ASSERT_NE(window, nullptr) << c.what;
        if (c.closeWindow) {
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
        if (c.postedQuit) {
            PostQuitMessage(*c.postedQuit);
        }
        const UINT_PTR timer = SetTimer(nullptr, 0, 10000, deadline);
        const int returned =
            runMessageLoop([window] { return IsWindow(window) ? window : nullptr; }, c.end);
        KillTimer(nullptr, timer);

        if (c.returned) {
            EXPECT_EQ(returned, *c.returned) << c.what;
        }
        EXPECT_EQ(takeQuit(), c.quitLeft) << c.what;
        EXPECT_EQ(IsWindow(window) != FALSE, !c.closeWindow) << c.what;
        DestroyWindow(window);
    }
}

} // namespace
} // namespace zolvan::win
