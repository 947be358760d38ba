// Step 2's file label laid out as the window lays it out, at 100 % and
// 150 %: the copied file's name always in sight, however long its path.
#include "installer/app/step_controls.h"
#include "installer/app/step_ids.h"
#include "common/win/wide.h"
#include "tests/driver/layout_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zolvan::installer {
namespace {

TEST(StepControls, CopiedFileKeepsItsNameInSightAndItsWholePath) {
    const std::wstring path =
        win::widen("C:\\Program Files\\Сварка & 100% (тест)\\UninstallZOLVAN.exe");
    for (const int dpi : {96, 144}) {
        const driver::LaidOutTable table(stepControls(Step::Destination), dpi);
        HWND label = table[Label5];
        SetWindowTextW(label, path.c_str());
        EXPECT_EQ(win::windowText(label), path);

        // What the label draws: one line, the middle of the path left out.
        RECT client{};
        GetClientRect(label, &client);
        ASSERT_LT(client.right, driver::textWidth(label, path)) << "the path fits whole";
        EXPECT_EQ(GetWindowLongW(label, GWL_STYLE) & SS_ELLIPSISMASK, SS_PATHELLIPSIS);
        std::wstring shown = path + std::wstring(4, L'\0');
        HDC dc = GetDC(label);
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        DrawTextW(dc, shown.data(), -1, &client,
                  DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
        ReleaseDC(label, dc);
        shown.resize(shown.find(L'\0'));
        EXPECT_THAT(win::narrow(shown), testing::EndsWith("\\UninstallZOLVAN.exe"));
        EXPECT_THAT(win::narrow(shown), testing::HasSubstr("..."));
    }
}

} // namespace
} // namespace zolvan::installer
