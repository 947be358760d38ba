// Paints the bar into a real bordered box and reads the pixels back.
#include "setup/win/step_progress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zolvan::setup {
namespace {

// The colour the bar is filled with, read back pixel by pixel.
constexpr COLORREF kBlue = RGB(0, 0, 255);

class StepProgressWindow : public ::testing::Test {
protected:
    void SetUp() override {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        frame_ = CreateWindowExW(0, L"STATIC", L"progress", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                 50, 400, 200, nullptr, nullptr, instance, nullptr);
        ASSERT_NE(frame_, nullptr);
        // 3495 x 135 twips at 96 dpi, made taller so rows are easy to sample.
        box_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 20, 20, 233,
                               20, frame_, nullptr, instance, nullptr);
        ASSERT_NE(box_, nullptr);
        status_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 20, 60, 240, 20, frame_,
                                  nullptr, instance, nullptr);
        ASSERT_NE(status_, nullptr);
        UpdateWindow(frame_);
        MSG msg;
        // Pending messages are dispatched so the windows are drawn before any pixel is read;
        // otherwise a late WM_PAINT could wipe the bar.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }

        RECT outer{};
        RECT client{};
        GetWindowRect(box_, &outer);
        GetClientRect(box_, &client);
        outerWidth_ = outer.right - outer.left;
        // The client rectangle starts at 0,0, so its right edge is the client width.
        clientWidth_ = client.right;
        midRow_ = client.bottom / 2;
        // Bar positions are a share of the outer width, so the tests need a border that makes the
        // client area narrower than that.
        ASSERT_LT(clientWidth_, outerWidth_) << "the box has no border";
    }

    void TearDown() override {
        if (frame_ != nullptr) {
            DestroyWindow(frame_);
        }
    }

    // Reads through the box's own DC, in client coordinates, on the middle row.
    COLORREF pixel(int x) const {
        HDC dc = GetDC(box_);
        const COLORREF c = GetPixel(dc, x, midRow_);
        ReleaseDC(box_, dc);
        return c;
    }

    // Exclusive right edge of the bar at pos, as a share of the outer width.
    int rightEdge(int pos) const {
        // For the 233-pixel outer width given at creation, rightEdge(20) = lround(46.6) = 47, so
        // pixels 0 to 46 are blue.
        return static_cast<int>(std::lround(outerWidth_ * pos / 100.0));
    }

    HWND frame_ = nullptr;
    HWND box_ = nullptr;
    HWND status_ = nullptr;
    int outerWidth_ = 0;
    int clientWidth_ = 0;
    int midRow_ = 0;
};

TEST_F(StepProgressWindow, InstallerRunPaintsAFractionThenAFullBar) {
    ASSERT_NE(pixel(0), kBlue) << "the box starts empty";
    ProgressBar bar;
    bar.startRun();

    stepProgress(bar, box_, status_, kInstallerProgress); // 20
    EXPECT_EQ(pixel(0), kBlue);
    EXPECT_EQ(pixel(rightEdge(20) - 1), kBlue);
    EXPECT_NE(pixel(rightEdge(20)), kBlue);

    stepProgress(bar, box_, status_, kInstallerProgress); // 45
    stepProgress(bar, box_, status_, kInstallerProgress); // 70
    stepProgress(bar, box_, status_, kInstallerProgress); // 95
    EXPECT_EQ(pixel(rightEdge(95) - 1), kBlue);
    // At 95 the bar's edge still lies inside the client area, so the right-hand client pixels stay
    // unpainted.
    EXPECT_LT(rightEdge(95), clientWidth_);
    EXPECT_NE(pixel(clientWidth_ - 1), kBlue) << "95 stops short of the right edge";

    // Past 100 the bar covers the whole client width, and further steps leave it full.
    stepProgress(bar, box_, status_, kInstallerProgress); // 120
    EXPECT_EQ(pixel(clientWidth_ - 1), kBlue);
    stepProgress(bar, box_, status_, kInstallerProgress); // 145
    stepProgress(bar, box_, status_, kInstallerProgress); // 170
    EXPECT_EQ(pixel(clientWidth_ - 1), kBlue);
    // Seven steps of 25 from 20 give 20 + 7 × 25 = 195; the position keeps counting past the box's
    // width.
    EXPECT_EQ(bar.progressPos(), 195);

    // A second run starts at 20 over what is there.
    bar.startRun();
    // The box is not cleared between runs, so the full bar from the first run still shows. One
    // uninstaller step takes 20 to 35.
    stepProgress(bar, box_, status_, kUninstallerProgress);
    EXPECT_EQ(pixel(clientWidth_ - 1), kBlue);
    EXPECT_EQ(bar.progressPos(), 35);
}

} // namespace
} // namespace zolvan::setup
