// Every completing design of a grid, at the windows' defaults otherwise,
// against figures worked here from the documented formulas: the proposed
// taps and their rows, and the window's picture and its words.
#include "calculator/core/recording_host.h"
#include "calculator/core/regulation_window_model.h"
#include "calculator/core/wire_window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace zolvan::calculator {
namespace {

struct GridDesign {
    std::string name;
    Windings windings;
};

// 25 to 500 A, both core types, either material for each winding; the
// designs that stop (a toroid's core too small) are left out.
std::vector<GridDesign> gridDesigns() {
    std::vector<GridDesign> designs;
    for (int current = 25; current <= 500; ++current) {
        for (std::int16_t coreType : {0, 1}) {
            for (std::int16_t primary : {0, 1}) {
                for (std::int16_t secondary : {0, 1}) {
                    DesignInput input;
                    input.maxWeldCurrent = std::to_string(current);
                    input.coreType.index = coreType;
                    input.primaryMaterial.index = primary;
                    input.secondaryMaterial.index = secondary;
                    RecordingHost host;
                    const std::optional<DesignResult> result = calculateDesign(input, host).result;
                    if (result) {
                        designs.push_back({std::to_string(current) + " A, core " +
                                               std::to_string(coreType) + ", materials " +
                                               std::to_string(primary) + std::to_string(secondary),
                                           result->windings});
                    }
                }
            }
        }
    }
    return designs;
}

const std::vector<GridDesign> &grid() {
    static const std::vector<GridDesign> designs = gridDesigns();
    return designs;
}

// So that no sweep passes on fewer designs than it names.
TEST(DesignGrid, AllButTheToroidsBelow27AComplete) {
    std::size_t rods = 0;
    for (const GridDesign &d : grid()) {
        rods += d.windings.coreType == CoreType::Rod;
    }
    EXPECT_EQ(rods, 476u * 4);
    EXPECT_EQ(grid().size() - rods, 474u * 4);
}

// U0 = U1·N2/n; B from the calculation's volts per turn, 0,023088·B·S·0,95.
double voltageAt(const Windings &w, std::int64_t n) {
    return w.mainsVoltage * w.secondaryTurns / static_cast<double>(n);
}
double inductionAt(const Windings &w, std::int64_t n) {
    return w.mainsVoltage / (static_cast<double>(n) * 0.023088 * w.coreSection * 0.95);
}
bool unwarned(const Windings &w, std::int64_t n) {
    return voltageAt(w, n) <= 80 && inductionAt(w, n) <= 1.7;
}

std::vector<std::int64_t> turnsOf(const std::array<std::string, kMostTaps> &boxes) {
    std::vector<std::int64_t> turns;
    for (const std::string &box : boxes) {
        if (!box.empty()) {
            turns.push_back(std::stoll(box));
        }
    }
    return turns;
}

TEST(DesignGrid, ProposedTapsFollowTheirFormulas) {
    std::size_t withTaps = 0;
    for (const GridDesign &d : grid()) {
        SCOPED_TRACE(d.name);
        const Windings &w = d.windings;
        const std::int64_t n1 = w.primaryTurns;
        const std::int64_t n2 = w.secondaryTurns;
        ASSERT_LT(n2, n1);

        // The button of the window at its default limit, 1,7 T.
        const std::optional<TapProposal> proposal = proposeTaps(w, TypedInputs{});
        ASSERT_TRUE(proposal);
        const std::vector<std::int64_t> taps = turnsOf(proposal->taps);
        const TapSet proposed = proposedTaps(w, *kSaturation.byDefault);
        EXPECT_EQ(taps, std::vector<std::int64_t>(proposed.list().begin(), proposed.list().end()));
        if (!unwarned(w, n1)) {
            EXPECT_TRUE(taps.empty());
            EXPECT_FALSE(proposal->note.empty());
            continue;
        }
        std::int64_t least = n1;
        while (least - 1 > n2 && unwarned(w, least - 1)) {
            --least;
        }
        const auto step = static_cast<std::int64_t>(std::ceil((n1 - least) / 5.0));
        EXPECT_EQ(taps.empty(), step == 0);
        EXPECT_EQ(proposal->note.empty(), step > 0);
        ASSERT_LE(taps.size(), kMostTaps);
        for (std::size_t i = 0; i < taps.size(); ++i) {
            EXPECT_EQ(taps[i], n1 - static_cast<std::int64_t>(i + 1) * step) << i;
            EXPECT_GE(taps[i], least);
        }
        // None left out: the next step would fall below the fewest turns.
        if (!taps.empty()) {
            EXPECT_LT(taps.back() - step, least);
            ++withTaps;
        }

        const std::vector<TapRow> rows = tapRows(w, taps, *kSaturation.byDefault);
        ASSERT_EQ(rows.size(), taps.size() + 1);
        for (const TapRow &row : rows) {
            ASSERT_TRUE(row.openCircuitVoltage && row.induction) << row.turns;
            EXPECT_NEAR(*row.openCircuitVoltage, voltageAt(w, row.turns), 1e-9) << row.turns;
            EXPECT_NEAR(*row.induction, inductionAt(w, row.turns), 1e-12) << row.turns;
            EXPECT_TRUE(row.warnings.empty()) << row.turns;
        }
        // One turn fewer than n_min is warned, or outside the winding.
        const std::int64_t fewer[] = {least - 1};
        EXPECT_FALSE(tapRows(w, fewer, *kSaturation.byDefault).at(1).warnings.empty());
        // The window shows the same taps without a word against any of them.
        TypedInputs inputs;
        inputs.taps = proposal->taps;
        const RegulationView view = regulationView(w, inputs);
        std::string turns = std::to_string(n1);
        std::string noWarnings;
        for (const std::int64_t tap : taps) {
            turns += "\r\n" + std::to_string(tap);
            noWarnings += "\r\n";
        }
        EXPECT_EQ(view.taps.turns, turns);
        EXPECT_EQ(view.taps.warnings, noWarnings);
        EXPECT_EQ(view.tapNote, "");
    }
    // At the defaults every design has some turns to spare.
    EXPECT_EQ(withTaps, grid().size());
}

// A figure to 0,1 as the window writes it, from whole tenths.
std::string tenthsText(std::int64_t tenths) {
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

struct TypedWindow {
    const char *width; // or a toroid's diameter
    const char *height;
    double across, down; // mm, as typed
};

double areaOf(const TypedWindow &typed, bool toroid) {
    return toroid ? std::numbers::pi / 4 * typed.across * typed.across : typed.across * typed.down;
}

// Areas that are whole tenths and areas that are not, one a hair below a
// whole tenth (624,9999 mm²); small enough for some designs' copper.
const TypedWindow kRodWindows[] = {
    {"60", "60", 60, 60},
    {"25", "25", 25, 25},
    {"24,99", "25,01", 24.99, 25.01},
    {"33,3", "66,6", 33.3, 66.6},
};
const TypedWindow kToroidWindows[] = {
    {"80", "", 80, 80},
    {"41", "", 41, 41},
    {"28,2", "", 28.2, 28.2},
};

struct Box {
    double width, height, margin, wordsHeight;
};
// A wide box and a tall one: the window is bound by its height in one and by
// its width in the other.
const Box kBoxes[] = {{300, 260, 10, 40}, {200, 400, 8, 30}};

TEST(DesignGrid, PictureCentredAndItsWordsFromTheRoundedAreas) {
    std::size_t overflowing = 0;
    std::size_t roomy = 0;
    for (const GridDesign &d : grid()) {
        const Windings &w = d.windings;
        const bool toroid = w.coreType == CoreType::Toroid;
        // At ПВ 25 %: 8 A/mm² for copper, 5 for aluminium.
        const double q1 = w.primaryCurrent / (w.primaryMaterial == Material::Copper ? 8 : 5);
        const double q2 = w.secondaryCurrent / (w.secondaryMaterial == Material::Copper ? 8 : 5);
        const double p = w.primaryTurns * q1;
        const double s = w.secondaryTurns * q2;
        const auto copperTenths = std::llround((p + s) * 10);
        for (const TypedWindow &typed : toroid ? std::span<const TypedWindow>(kToroidWindows)
                                               : std::span<const TypedWindow>(kRodWindows)) {
            SCOPED_TRACE(d.name + ", window " + typed.width + " " + typed.height);
            TypedInputs inputs;
            (toroid ? inputs.windowDiameter : inputs.windowWidth) = typed.width;
            inputs.windowHeight = typed.height;
            const WireWindowView view = wireWindowView(w, inputs);
            EXPECT_EQ(view.copperArea, tenthsText(copperTenths));

            const WindowPicture &picture = view.picture;
            ASSERT_TRUE(picture.window);
            const double area = areaOf(typed, toroid);
            const auto areaTenths = std::llround(area * 10);
            if (copperTenths > areaTenths) {
                EXPECT_EQ(picture.words, "Меди на " + tenthsText(copperTenths - areaTenths) +
                                             " мм² больше, чем всё окно");
                ++overflowing;
            } else {
                EXPECT_EQ(picture.words, "");
                ++roomy;
            }
            EXPECT_NEAR(picture.primaryShare, std::min(p / area, 1.0), 1e-12);
            EXPECT_NEAR(picture.primaryShare + picture.secondaryShare,
                        std::min((p + s) / area, 1.0), 1e-12);

            for (const Box &box : kBoxes) {
                const PictureGeometry g =
                    pictureGeometry(picture, box.width, box.height, box.margin, box.wordsHeight);
                const PictureRect &r = g.window;
                const double roomWidth = box.width - 2 * box.margin;
                const double roomHeight = box.height - 2 * box.margin - box.wordsHeight;
                EXPECT_EQ(g.circle, toroid);
                // Centred in the room left above the words.
                EXPECT_NEAR((r.left + r.right) / 2, box.width / 2, 1e-9);
                EXPECT_NEAR((r.top + r.bottom) / 2, (box.height - box.wordsHeight) / 2, 1e-9);
                // To scale, as large as the room allows.
                const double drawnWidth = r.right - r.left;
                const double drawnHeight = r.bottom - r.top;
                EXPECT_LE(drawnWidth, roomWidth + 1e-9);
                EXPECT_LE(drawnHeight, roomHeight + 1e-9);
                EXPECT_NEAR(std::max(drawnWidth / roomWidth, drawnHeight / roomHeight), 1, 1e-12);
                EXPECT_NEAR(drawnWidth / drawnHeight, typed.across / typed.down, 1e-12);
            }
        }
    }
    // Both sides of the words are seen often.
    EXPECT_GT(overflowing, 100u);
    EXPECT_GT(roomy, 100u);
}

} // namespace
} // namespace zolvan::calculator
