// Every completing design of a grid, at the windows' defaults otherwise,
// against figures worked here from the documented formulas: the proposed
// taps and their rows, the window's picture and its words, the windings as
// built and what a test winding says.
#include "calculator/core/recording_host.h"
#include "calculator/core/regulation_window_model.h"
#include "calculator/core/test_winding.h"
#include "calculator/core/winding_build.h"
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

// A window 60 mm square, or a hole of 60 mm, which the copper of the
// larger currents fills: their build is capped. A square leg, and a toroid
// 60 mm high whose section is the calculation's, so that the steel works at
// the taps' full-winding induction.
constexpr double kSide = 60; // mm

BuildInputs gridBuild(const Windings &w) {
    BuildInputs inputs;
    if (w.coreType == CoreType::Rod) {
        inputs.window = RodWindow{kSide, kSide};
        inputs.size = RodLeg{squareLegSide(w), squareLegSide(w)};
    } else {
        inputs.window = ToroidWindow{kSide};
        inputs.size = ToroidOutside{kSide + 2 * 100 * w.coreSection / 60, 60};
    }
    return inputs;
}

// Shown figures agree with each other within what their rounding leaves.
TEST(DesignGrid, WindingsAsBuiltAgreeWithTheirFormulas) {
    std::size_t capped = 0;
    for (const GridDesign &d : grid()) {
        SCOPED_TRACE(d.name);
        const Windings &w = d.windings;
        const BuildInputs inputs = gridBuild(w);
        const std::optional<BuildFigures> f = buildFigures(w, inputs);
        ASSERT_TRUE(f && f->legBuild && f->steel && f->efficiency && f->meanHeat);
        const SteelFigures &steel = *f->steel;

        // The copper over k fills its share of the window, unless the
        // window is full: 2·k·H·t on two legs, a ring of t in a hole.
        const double copper =
            w.primaryTurns * w.primarySection() + w.secondaryTurns * w.secondarySection();
        const double t = *f->legBuild;
        const double share = copper / 0.3;
        const double filled =
            w.coreType == CoreType::Rod
                ? 2 * kSide * t
                : std::numbers::pi * (kSide * kSide / 4 - (kSide / 2 - t) * (kSide / 2 - t));
        if (t == kSide / 2) {
            ++capped;
            EXPECT_GE(share, filled * 0.999);
        } else {
            EXPECT_LT(t, kSide / 2);
            EXPECT_NEAR(filled, share, share * 0.005 + 20);
        }
        // ℓ is the perimeter and the build's π·t, thinner outside a toroid.
        double perimeter = 4 * squareLegSide(w);
        double outsideShare = 1;
        if (const auto *toroid = std::get_if<ToroidOutside>(&*inputs.size)) {
            perimeter = toroid->diameter - kSide + 2 * toroid->height;
            outsideShare = (1 + kSide / toroid->diameter) / 2;
        }
        EXPECT_NEAR(f->turnLength, perimeter + std::numbers::pi * t * outsideShare, 0.7);

        // Each winding: N·ℓ, the reserve, the metal's mass and resistance.
        const struct {
            const WindingAsBuilt &built;
            double turns;
            double current;
            double section;
            Material material;
        } windings[] = {
            {f->primary, static_cast<double>(w.primaryTurns), w.primaryCurrent, w.primarySection(),
             w.primaryMaterial},
            {f->secondary, static_cast<double>(w.secondaryTurns), w.secondaryCurrent,
             w.secondarySection(), w.secondaryMaterial},
        };
        for (const auto &one : windings) {
            const bool copperWire = one.material == Material::Copper;
            const WindingAsBuilt &b = one.built;
            EXPECT_NEAR(b.length, one.turns * f->turnLength / 1000, one.turns * 0.0005 + 0.05);
            EXPECT_NEAR(b.lengthToBuy, b.length * 1.1, 0.11);
            // From ℓ as shown, to half a millimetre.
            const double metres = one.turns * f->turnLength / 1000;
            const double metresOff = 0.5 / f->turnLength;
            EXPECT_NEAR(b.mass, metres * one.section * (copperWire ? 8.9 : 2.7) / 1000,
                        b.mass * metresOff + 0.0051);
            EXPECT_NEAR(b.massToBuy, b.mass * 1.1, 0.011);
            const double ohms = (copperWire ? 0.0175 : 0.028) * metres / one.section;
            EXPECT_NEAR(b.resistance, ohms * 1000, b.resistance * metresOff + 0.0501);
            // Each shown to 0,1: 0,05 + 0,05·1,22 apart at most.
            EXPECT_NEAR(b.resistanceHot, b.resistance * 1.22, 0.1111);
            // The resistance shown to 0,05 mΩ: I² times that, and the watt's half.
            EXPECT_NEAR(b.loss, one.current * one.current * b.resistanceHot / 1000,
                        one.current * one.current * 0.05 / 1000 + 0.5);
        }
        // At the default rating a copper and an aluminium winding lose alike:
        // ρ·j is 0,07 for both, and I1·N1 is I2·N2.
        EXPECT_NEAR(f->primary.loss, f->secondary.loss, f->primary.loss * 0.005 + 1);
        EXPECT_NEAR(f->copperLoss, f->primary.loss + f->secondary.loss, 1);
        EXPECT_NEAR(f->meanCopperLoss, f->copperLoss * 0.25, 0.5);
        const double ratio = static_cast<double>(w.secondaryTurns) / w.primaryTurns;
        EXPECT_NEAR(f->voltageDrop,
                    w.secondaryCurrent *
                        (f->secondary.resistanceHot + f->primary.resistanceHot * ratio * ratio) /
                        1000,
                    w.secondaryCurrent * 0.1 / 1000 + 0.05);

        // The steel: the calculation's section, at the taps' induction, its
        // loss by the same flux at 4,44·50 instead of the calculation's constant.
        EXPECT_NEAR(steel.grossSection, w.coreSection, 0.0501);
        EXPECT_NEAR(steel.netSection, w.coreSection * 0.95, 0.0501);
        EXPECT_FALSE(steel.sectionOff);
        const std::vector<TapRow> rows = tapRows(w, {}, 1.7);
        ASSERT_FALSE(rows.empty());
        EXPECT_DOUBLE_EQ(steel.induction, roundTo(*rows.front().induction, 2));
        double path = 2 * (kSide + kSide) + 4 * squareLegSide(w);
        if (const auto *toroid = std::get_if<ToroidOutside>(&*inputs.size)) {
            path = std::numbers::pi * (toroid->diameter + kSide) / 2;
        }
        EXPECT_NEAR(steel.path, path, 0.5);
        const double mass = w.coreSection * 0.95 * path / 10 * 7.65 / 1000;
        EXPECT_NEAR(steel.mass, mass, 0.0501);
        const double at50Hz = *rows.front().induction * 0.023088 / 0.0222;
        EXPECT_NEAR(steel.loss, 2.5 * at50Hz * at50Hz / 2.25 * mass, 0.5001);

        const double current = w.secondaryCurrent;
        EXPECT_EQ(f->arcPower, std::round((20 + 0.04 * current) * current));
        EXPECT_NEAR(*f->efficiency, f->arcPower / (f->arcPower + f->copperLoss + steel.loss) * 100,
                    0.1);
        EXPECT_LT(*f->efficiency, 100);
        EXPECT_NEAR(*f->meanHeat, f->meanCopperLoss + steel.loss, 1);
    }
    // Both the capped and the filled builds are met.
    EXPECT_GT(capped, 100u);
    EXPECT_LT(capped, grid().size() - 100);
}

// A test winding measured on the design's own core gives back its turns:
// n turns at the design's volts per turn read U1·n/N1.
TEST(DesignGrid, ATestWindingOnTheDesignsCoreGivesItsTurns) {
    for (const GridDesign &d : grid()) {
        SCOPED_TRACE(d.name);
        const Windings &w = d.windings;
        const TestWinding test{10, w.mainsVoltage * 10 / w.primaryTurns, w.mainsVoltage};
        const std::optional<TestWindingFigures> f = testWindingFigures(w, test, 1.7);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->primaryTurns, w.primaryTurns);
        EXPECT_DOUBLE_EQ(f->induction, roundTo(*tapRows(w, {}, 1.7).front().induction, 2));
        const double e = w.mainsVoltage / w.primaryTurns;
        EXPECT_EQ(f->secondaryTurns, std::llround(w.outputVoltage / e));
        EXPECT_EQ(f->moreTurns, f->secondaryTurns - w.secondaryTurns);
        EXPECT_NEAR(f->openCircuitVoltage, f->secondaryTurns * e, 0.05);
        // The same core measured at 10 % over the nominal mains.
        const TestWinding high{10, test.voltage * 1.1, w.mainsVoltage * 1.1};
        EXPECT_EQ(testWindingFigures(w, high, 1.7)->primaryTurns, w.primaryTurns);
    }
}

} // namespace
} // namespace zolvan::calculator
