// The About box's web-site link when no browser object can be made.
#include "calculator/app/about_box.h"
#include "calculator/app/control_ids.h"
#include "common/win/wide.h"
#include "tests/driver/message_box.h"
#include "tests/driver/window.h"

#include <gtest/gtest.h>

#include <thread>

namespace zolvan::calculator {
namespace {

// A failure code the system has no text for, so the caption is predictable.
constexpr HRESULT kNoBrowser = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0201);

HRESULT failToCreate(IDispatch **) {
    return kNoBrowser;
}

TEST(AboutBox, FailedWebLinkShowsTheFailureAsCaptionAndTheBoxStays) {
    // The box is modal: it runs on a thread of its own with its owner.
    std::thread aboutThread([] {
        HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 100, 100, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
        showAboutBox(owner, ".", failToCreate);
        DestroyWindow(owner);
    });
    const DWORD self = GetCurrentProcessId();
    HWND about = driver::waitForTopWindow(self, win::narrow(about::kWindowClass));
    ASSERT_NE(about, nullptr);

    driver::postCommand(about, about::Site); // STN_CLICKED is 0
    const auto box = driver::waitForMessageBox(self);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "Ошибка отображения файла");
    EXPECT_EQ(box->caption, "ошибка 0x80040201");
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(box->hasIcon);
    driver::answer(*box, IDOK);
    EXPECT_TRUE(driver::waitForClose(*box));
    EXPECT_TRUE(IsWindow(about)) << "the About box closed with the message";

    PostMessageW(about, WM_CLOSE, 0, 0);
    aboutThread.join();
}

} // namespace
} // namespace zolvan::calculator
