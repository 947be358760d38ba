// The picture of the core's window drawn as the window draws it, at both
// DPIs into a bitmap of the picture box's size: the share of the window's
// pixels in the windings' colours is the fill the window shows.
#include "calculator/app/control_ids.h"
#include "calculator/app/window_picture_paint.h"
#include "calculator/app/wire_window_controls.h"
#include "calculator/core/test_designs.h"
#include "common/win/owner.h"
#include "tests/driver/layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace zolvan::calculator {
namespace {

// What one painting gave, read back pixel by pixel.
struct Painted {
    std::map<COLORREF, int> colours; // how many pixels of each
    RECT window{};                   // what bounds the window's and the copper's pixels
};

// Paints `picture` the way WireWindow paints it, into a 32-bit bitmap the size of `box`'s client
// area and in the control's own font, and then counts every pixel.
Painted paint(HWND box, const WindowPicture &picture, int dpi) {
    RECT client{};
    GetClientRect(box, &client);
    const int width = client.right;
    const int height = client.bottom;
    // A memory context with no window; the section selected into it holds the picture.
    const win::DeviceContext screen(CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                      .biWidth = width,
                      .biHeight = -height,
                      .biPlanes = 1,
                      .biBitCount = 32,
                      .biCompression = BI_RGB,
                      .biSizeImage = 0,
                      .biXPelsPerMeter = 0,
                      .biYPelsPerMeter = 0,
                      .biClrUsed = 0,
                      .biClrImportant = 0};
    void *bits = nullptr;
    const win::Bitmap bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        throw std::runtime_error("no bitmap for the picture");
    }
    {
        const win::Selection bitmapSelection(screen.get(), bitmap.get());
        const win::Selection font(screen.get(),
                                  reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
        paintWindowPicture(screen.get(), client, picture, dpi);
        // Finishes any batched drawing before the bits are read directly.
        GdiFlush();
    }
    Painted painted;
    // Starts inverted (left = width, right = 0) so that the first matching pixel sets all four
    // sides through min and max; with no such pixel it stays inverted.
    painted.window = {width, height, 0, 0};
    const auto *pixel = static_cast<const DWORD *>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DWORD p = pixel[y * width + x];
            // Each 32-bit pixel holds red in bits 16–23, green in 8–15 and blue in 0–7; RGB
            // reorders them into a COLORREF to compare with the painter's constants.
            const COLORREF colour = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            ++painted.colours[colour];
            // Only the window's and the copper's colours count, so the edge, the limit outline and
            // the words lie outside the measured bounds.
            if (colour == kWindowColour || colour == kPrimaryCopperColour ||
                colour == kSecondaryCopperColour) {
                painted.window = {std::min<LONG>(painted.window.left, x),
                                  std::min<LONG>(painted.window.top, y),
                                  std::max<LONG>(painted.window.right, x + 1),
                                  std::max<LONG>(painted.window.bottom, y + 1)};
            }
        }
    }
    return painted;
}

// One expected picture: the inputs typed for a core type and what its pixels should show.
struct PictureCase {
    const char *what;
    std::int16_t coreType;
    TypedInputs inputs;
    // Expected copper pixels as a percentage of the window's pixels, within 2 points.
    double fill; // % of the window, as the window's box shows it
    // Which outline colour must appear: the limit colour when true, the over-limit colour when
    // false.
    bool fits;
    double aspect; // height over width
};

TEST(WindowPicturePaint, CopperShareOfTheWindowIsTheFillAtBothDpis) {
    const auto typed = [](const char *width, const char *height, const char *diameter,
                          const char *duty) {
        TypedInputs inputs;
        inputs.windowWidth = width;
        inputs.windowHeight = height;
        inputs.windowDiameter = diameter;
        inputs.duty = duty;
        return inputs;
    };
    // Core type 0 is given a width and height, type 1 a diameter only, matching the boxes each
    // type has.
    const PictureCase cases[] = {
        {"fits", 0, typed("60", "60", "", "25"), 27.8, true, 1},
        {"ПВ 40 does not fit", 0, typed("60", "60", "", "40"), 35.1, false, 1},
        {"a tall window", 0, typed("40", "100", "", "25"), 25.0, true, 2.5},
        {"a wide window", 0, typed("120", "30", "", "25"), 27.8, true, 0.25},
        {"a toroid", 1, typed("", "", "80", "25"), 27.9, true, 1},
        {"a toroid that does not fit", 1, typed("", "", "60", "25"), 49.5, false, 1},
        // 1000 mm² in 625: copper to the window's edge.
        {"more copper than window", 0, typed("25", "25", "", "25"), 100.0, false, 1},
    };
    // Every case at both DPIs; the table is laid out once for each core type, because the boxes
    // differ between them.
    for (const int dpi : {96, 144}) {
        for (const std::int16_t coreType : {0, 1}) {
            const driver::LaidOutTable table(wireWindowControls(coreTypeOf(coreType)), dpi);
            for (const PictureCase &c : cases) {
                // A case is only run with the table of its own core type.
                if (c.coreType != coreType) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << c.what << " at " << dpi);
                const WireWindowView view =
                    wireWindowView(windingsAt("160", {.coreType = coreType,
                                                      .primaryMaterial = 0,
                                                      .secondaryMaterial = 0,
                                                      .coreSection = ""}),
                                   c.inputs);
                const Painted painted = paint(table[wire::Picture], view.picture, dpi);
                // A copy, because operator[] on a map adds a zero count for a colour absent from
                // the picture, which the const original cannot do.
                std::map<COLORREF, int> colours = painted.colours;
                const int copper = colours[kPrimaryCopperColour] + colours[kSecondaryCopperColour];
                const int limit = colours[c.fits ? kLimitColour : kOverLimitColour];
                // The outline's pixels count as window, since they are drawn over it and its
                // copper.
                const int inside = copper + colours[kWindowColour] + limit;
                ASSERT_GT(inside, 1000);
                EXPECT_NEAR(100.0 * copper / inside, c.fill, 2);
                EXPECT_GT(colours[kPrimaryCopperColour], 0);
                EXPECT_GT(colours[kSecondaryCopperColour], 0);
                EXPECT_GT(limit, 0) << "the outline in the verdict's colour";
                // The colour of the other verdict must not appear anywhere.
                EXPECT_EQ(colours[c.fits ? kOverLimitColour : kLimitColour], 0);
                // To scale: within a pixel of the window's own proportions.
                const double width = painted.window.right - painted.window.left;
                const double height = painted.window.bottom - painted.window.top;
                // The tolerance grows with tall windows: aspect 2.5 and width 40 expect a height
                // of 100 ± 3.75, and aspect 1 allows ± 1.5.
                EXPECT_NEAR(height, c.aspect * width, std::max(c.aspect, 1.0) * 1.5);
            }
        }
    }
}

} // namespace
} // namespace zolvan::calculator
