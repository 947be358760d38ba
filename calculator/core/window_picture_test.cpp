#include "calculator/core/test_designs.h"
#include "calculator/core/window_picture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace zolvan::calculator {
namespace {

WindowPicture pictureOf(const Windings &w, const CoreWindow &window, double k = 0.3) {
    return windowPicture(w, window, checkWindow(w, window, k));
}

double area(const PictureRect &r, bool circle) {
    const double w = r.right - r.left;
    return circle ? std::numbers::pi / 4 * w * w : w * (r.bottom - r.top);
}

// At 160 A both windings hold 500 mm² of copper: each a share of the window.
TEST(WindowPicture, SharesOfEachWinding) {
    const WindowPicture rod = pictureOf(windingsAt("160"), RodWindow{60, 60});
    EXPECT_NEAR(rod.primaryShare, 500.0 / 3600, 1e-4);
    EXPECT_NEAR(rod.secondaryShare, 500.0 / 3600, 1e-9);
    EXPECT_TRUE(rod.fits);
    EXPECT_EQ(rod.fillLimit, 0.3);
    EXPECT_EQ(rod.words, "");
    // The toroid: 117 x 5,983 = 700 and 35 x 20 = 700 mm² in a hole of 5026,5.
    const WindowPicture toroid = pictureOf(
        windingsAt(
            "160",
            {.coreType = 1, .primaryMaterial = 0, .secondaryMaterial = 0, .coreSection = ""}),
        ToroidWindow{80});
    EXPECT_NEAR(toroid.primaryShare, 700 / 5026.548, 1e-4);
    EXPECT_NEAR(toroid.secondaryShare, 700 / 5026.548, 1e-4);
}

// 1000 mm² in a 25 x 25 window: winding I fills 500 of 625, winding II the
// rest, and the words say what is left over.
TEST(WindowPicture, CopperBeyondTheWindowStopsAtItsEdge) {
    const WindowPicture picture = pictureOf(windingsAt("160"), RodWindow{25, 25});
    EXPECT_NEAR(picture.primaryShare, 0.8, 1e-4);
    EXPECT_NEAR(picture.primaryShare + picture.secondaryShare, 1, 1e-12);
    EXPECT_FALSE(picture.fits);
    EXPECT_EQ(picture.words, "Меди на 375,0 мм² больше, чем всё окно");
}

// The words compare the copper with the window's area as the window's
// figures show it, to the nearest 0,1 mm², also where that area is not a
// whole tenth: 24,99 x 25,01 = 624,9999 shows as 625,0.
TEST(WindowPicture, CopperBeyondTheAreaAsShown) {
    const Windings rod = windingsAt("160"); // 1000,0 mm²
    const Windings toroid = windingsAt(
        "160", {.coreType = 1, .primaryMaterial = 0, .secondaryMaterial = 0, .coreSection = ""});
    const struct {
        const char *name;
        const Windings &windings;
        CoreWindow window;
        const char *words;
    } cases[] = {
        {"a hair below a tenth", rod, RodWindow{24.99, 25.01},
         "Меди на 375,0 мм² больше, чем всё окно"},
        // 40 x 24,999 = 999,96 shows as 1000,0: no more copper than that.
        {"as much as shown", rod, RodWindow{40, 24.999}, ""},
        // 1400,0 mm² in pi x 41² / 4 = 1320,25 mm², shown 1320,3.
        {"toroid", toroid, ToroidWindow{41}, "Меди на 79,7 мм² больше, чем всё окно"},
    };
    for (const auto &c : cases) {
        const WindowPicture picture = pictureOf(c.windings, c.window);
        EXPECT_EQ(picture.words, c.words) << c.name;
        EXPECT_FALSE(picture.fits) << c.name;
    }
}

// The drawn areas are the shares of the drawn window, in both shapes; the
// window keeps its proportions and stays above the words.
TEST(PictureGeometry, AreasFollowTheShares) {
    for (const CoreWindow &window : {CoreWindow{RodWindow{40, 80}}, CoreWindow{ToroidWindow{80}}}) {
        WindowPicture picture;
        picture.window = window;
        picture.primaryShare = 0.2;
        picture.secondaryShare = 0.15;
        picture.fillLimit = 0.3;
        const PictureGeometry g = pictureGeometry(picture, 300, 260, 10, 40);
        const double whole = area(g.window, g.circle);
        EXPECT_LE(g.window.bottom, 260 - 10 - 40);
        EXPECT_GE(g.window.left, 10);
        EXPECT_LE(g.window.right, 290);
        if (g.circle) {
            EXPECT_DOUBLE_EQ(g.window.right - g.window.left, g.window.bottom - g.window.top);
            EXPECT_NEAR(1 - area(g.primaryEnd, true) / whole, 0.2, 1e-12);
            EXPECT_NEAR(1 - area(g.secondaryEnd, true) / whole, 0.35, 1e-12);
            EXPECT_NEAR(1 - area(*g.limit, true) / whole, 0.3, 1e-12);
        } else {
            EXPECT_DOUBLE_EQ((g.window.bottom - g.window.top) / (g.window.right - g.window.left),
                             2);
            EXPECT_NEAR(area(g.primaryEnd, false) / whole, 0.2, 1e-12);
            EXPECT_NEAR(area(g.secondaryEnd, false) / whole, 0.15, 1e-12);
            EXPECT_DOUBLE_EQ(g.secondaryEnd.bottom, g.primaryEnd.top);
            EXPECT_NEAR(area(*g.limit, false) / whole, 0.3, 1e-12);
        }
    }
}

} // namespace
} // namespace zolvan::calculator
