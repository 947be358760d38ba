/*
 * Turns the texts typed into the winding window's boxes, together with a finished design, into the
 * strings that window shows. Each box text becomes an Entry, and Entry states are combined with
 * worse. A figure therefore shows its number only when every box it depends on is Good; otherwise
 * it shows the word for the worst state. showBuild fills the windings and steel frames from
 * buildFigures, and showTest fills the test-winding frame from testWindingFigures. Each frame gets
 * a single note: the first non-empty one in a fixed order. windingWindowView runs both on one
 * fresh view, and they write separate fields.
 */
#include "calculator/core/winding_window_model.h"

#include "calculator/core/box_entry.h"
#include "calculator/core/number_text.h"
#include "calculator/core/primary_taps.h"
#include "calculator/core/shared_boxes.h"
#include "calculator/core/test_winding.h"
#include "calculator/core/winding_build.h"
#include "calculator/core/window_check.h"

#include <initializer_list>
#include <limits>
#include <optional>

namespace zolvan::calculator {
namespace {

using State = Entry::State;

// For windings without copper, where nothing is built.
constexpr const char *kNone = "нет";
// Appended to a missing window or steel-size note, because a typed turn length makes both
// unnecessary for the windings.
constexpr const char *kOrTurn = " или длину витка";

std::string shown(double value, int places) {
    return decimalText(value, places, places);
}

// Folds worse over the list starting from Good, so an empty list gives Good.
State worst(std::initializer_list<State> states) {
    State result = State::Good;
    for (const State state : states) {
        result = worse(result, state);
    }
    return result;
}

// A box whose empty text means a figure of the design: that figure, but
// only while it is in the box's range.
Entry entryOr(const std::string &text, const TypedFigure &figure, double byDefault) {
    const Entry typed = entry(text, figure);
    // Only an empty box falls back to the default; a typed but Wrong text stays Wrong and is not
    // replaced.
    if (typed.state != State::Missing) {
        return typed;
    }
    // The default must pass the same range check, or the empty box is Wrong. Either way entryOr
    // never returns Missing.
    return figure.accepts(byDefault) ? Entry{State::Good, byDefault} : Entry{State::Wrong};
}

// The steel's size as typed for the core type, checked against the window
// where that is typed too: a toroid is wider than its hole.
struct TypedSize {
    State state = State::Missing;
    // Holds a RodLeg for a rod core and a ToroidOutside otherwise; its numbers count only while
    // state is Good.
    CoreSize size;
    std::string note; // what to type, or what is wrong; empty when good
};

TypedSize typedSize(const Windings &windings, const TypedInputs &inputs,
                    const TypedWindow &window) {
    // Both rod boxes default to the side of the design's square leg, so leaving them empty gives
    // the design's section unrounded.
    if (windings.coreType == CoreType::Rod) {
        const double side = squareLegSide(windings);
        const Entry width = entryOr(inputs.legWidth, kLegSize, side);
        const Entry thickness = entryOr(inputs.stackThickness, kLegSize, side);
        // entryOr gives only Good or Wrong, so any state other than Good here is Wrong, and
        // wrongWords is the matching note.
        const State state = worse(width.state, thickness.state);
        return {state, RodLeg{width.value, thickness.value},
                state == State::Good ? "" : wrongWords(kLegSize)};
    }
    // The toroid boxes have no default, so these can be Missing, and the note then asks for them.
    const Entry diameter = entry(inputs.toroidDiameter, kToroidDiameter);
    const Entry height = entry(inputs.toroidHeight, kToroidHeight);
    TypedSize typed{worse(diameter.state, height.state),
                    ToroidOutside{diameter.value, height.value}, ""};
    if (typed.state != State::Good) {
        // The worse of the two is said; of two alike, the diameter.
        typed.note = diameter.state == typed.state ? entryNote(diameter, kToroidDiameter)
                                                   : entryNote(height, kToroidHeight);
    } else if (window.state == State::Good &&
               diameter.value <= std::get<ToroidWindow>(window.window).diameter) {
        typed.state = State::Wrong;
        typed.note = "Наружный диаметр должен быть больше внутреннего";
    }
    return typed;
}

// Each string needs its own states: the lengths need the turn, the to-buy figures also need the
// reserve, and mass, resistance and loss need the winding's rating. So a missing reserve blanks
// lengthToBuy and massToBuy but leaves length and mass.
BuiltWindingView builtView(const WindingAsBuilt &w, State turn, State reserve, State rating) {
    const auto either = [](State state, const std::string &text) {
        return state == State::Good ? text : word(state);
    };
    const State metal = worse(turn, rating);
    return {either(turn, shown(w.length, kMetrePlaces)),
            either(worse(turn, reserve), shown(w.lengthToBuy, kMetrePlaces)),
            either(metal, shown(w.mass, kWireMassPlaces)),
            either(worse(metal, reserve), shown(w.massToBuy, kWireMassPlaces)),
            either(metal, shown(w.resistance, kResistancePlaces)),
            either(metal, shown(w.resistanceHot, kResistancePlaces)),
            either(metal, shown(w.loss, 0))};
}

void showNoWindings(WindingWindowView &view) {
    for (BuiltWindingView *w : {&view.primary, &view.secondary}) {
        *w = {kNone, kNone, kNone, kNone, kNone, kNone, kNone};
    }
    // Every build and steel figure shows kNone; lossNote is left as it was.
    view.legBuild = view.turnLength = view.copperLoss = view.meanCopperLoss = view.voltageDrop =
        view.grossSection = view.netSection = view.path = view.steelMass = view.induction =
            view.steelLoss = view.arcPower = view.efficiency = view.meanHeat = kNone;
    view.windingsNote = "Нет обмоток для расчёта: ток сварки не больше 0";
}

// The windings as built and the steel.
void showBuild(const Windings &design, const TypedInputs &inputs, WindingWindowView &view) {
    const TypedRating rating = typedRating(inputs);
    // Works on a copy carrying the rating from the typed densities and duty, so the sections
    // follow what is typed rather than the design's rating.
    Windings windings = design;
    windings.rating = rating.rating();
    if (!copperArea(windings)) {
        showNoWindings(view);
        return;
    }
    const State primaryRating = rating.winding(windings.primaryMaterial);
    const State secondaryRating = rating.winding(windings.secondaryMaterial);
    // Each winding's rating state is judged for its own material, so a wrong aluminium density
    // does not touch an all-copper design.
    const State copperRating = worse(primaryRating, secondaryRating);

    const TypedWindow window = typedWindow(windings.coreType, inputs);
    const TypedSize size = typedSize(windings, inputs, window);
    const Entry k = entry(inputs.fillLimit, kFillLimit);
    const Entry turn = entry(inputs.turnLength, kTurnLength);
    const Entry reserve = entry(inputs.reserve, kReserve);
    const Entry steelLoss = entry(inputs.steelLoss, kSteelLoss);

    // A typed turn stands for itself; an estimated one needs the window, the
    // steel's size, the fill limit and the sections.
    const State turnState = turn.state != State::Missing
                                ? turn.state
                                : worst({window.state, size.state, k.state, copperRating});
    // The steel needs the window and the leg or toroid size, but not the turn.
    const State steelState = worse(window.state, size.state);

    // In place of what is missing or wrong the defaults: every figure that
    // depends on one shows its word instead.
    const auto good = [](const Entry &e, double otherwise) {
        return e.state == State::Good ? e.value : otherwise;
    };
    // Boxes the build cannot do without go in as nullopt when not Good, so buildFigures sees them
    // as absent instead of receiving a default.
    const auto when = [](State state, auto value) {
        return state == State::Good ? std::optional(value) : std::nullopt;
    };
    const BuildInputs build{
        .window = when(window.state, window.window),
        .size = when(size.state, size.size),
        .fillLimit = good(k, *kFillLimit.byDefault),
        .turnLength = when(turn.state, turn.value),
        .reserve = good(reserve, *kReserve.byDefault),
        .steelLoss = good(steelLoss, *kSteelLoss.byDefault),
    };
    const std::optional<BuildFigures> figures = buildFigures(windings, build);
    // Without a turn nothing is worked out; its state is said everywhere.
    const State built = figures ? State::Good : turnState;
    // text is a callable, so nothing is formatted, and no optional such as f.legBuild is
    // dereferenced, unless built and the figure's own state are both Good.
    const auto either = [&](State state, auto text) -> std::string {
        const State all = worse(built, state);
        return all == State::Good ? text() : word(all);
    };

    // Binds to a default BuildFigures when nothing was built; the const reference keeps that
    // temporary alive to the end of the function.
    const BuildFigures &f = figures ? *figures : BuildFigures{};
    // The leg build needs the window, the fill limit and the sections, but not the turn or the
    // steel's size, so it still shows beside a wrong leg.
    view.legBuild = either(worst({window.state, k.state, copperRating}),
                           [&] { return shown(*f.legBuild, kBuildPlaces); });
    view.turnLength = either(turnState, [&] { return shown(f.turnLength, 0); });
    view.primary = builtView(f.primary, worse(built, turnState), reserve.state, primaryRating);
    view.secondary =
        builtView(f.secondary, worse(built, turnState), reserve.state, secondaryRating);
    const State copper = worse(turnState, copperRating);
    view.copperLoss = either(copper, [&] { return shown(f.copperLoss, 0); });
    view.meanCopperLoss = either(copper, [&] { return shown(f.meanCopperLoss, 0); });
    view.voltageDrop = either(copper, [&] { return shown(f.voltageDrop, kVoltagePlaces); });
    const SteelFigures &steel = f.steel ? *f.steel : SteelFigures{};
    view.grossSection =
        either(steelState, [&] { return shown(steel.grossSection, kSectionPlaces); });
    view.netSection = either(steelState, [&] { return shown(steel.netSection, kSectionPlaces); });
    view.path = either(steelState, [&] { return shown(steel.path, 0); });
    view.steelMass = either(steelState, [&] { return shown(steel.mass, kSteelMassPlaces); });
    view.induction = either(steelState, [&] { return shown(steel.induction, kInductionPlaces); });
    const State steelLost = worse(steelState, steelLoss.state);
    view.steelLoss = either(steelLost, [&] { return shown(steel.loss, 0); });
    view.arcPower = either(State::Good, [&] { return shown(f.arcPower, 0); });
    // Efficiency and mean heat need both the copper losses and the steel's loss.
    const State whole = worse(copper, steelLost);
    view.efficiency = either(whole, [&] { return shown(*f.efficiency, kEfficiencyPlaces); });
    view.meanHeat = either(whole, [&] { return shown(*f.meanHeat, 0); });

    // The first thing to type or put right, in the order of the boxes.
    std::string estimateNote;
    // Only a missing turn makes the window or the size worth asking for. The window is asked for
    // before the size, e.g. a fresh toroid asks for its hole first.
    if (turn.state == State::Missing && window.state == State::Missing) {
        estimateNote = window.note + kOrTurn;
    } else if (turn.state == State::Missing && size.state == State::Missing) {
        estimateNote = size.note + kOrTurn;
    }
    // The densities are typed in the wire's window only.
    const std::string ratingNote = rating.duty.state != State::Good ? entryNote(rating.duty, kDuty)
                                   : rating.message().empty()
                                       ? ""
                                       : rating.message() + " (окно «Провод и окно»)";
    // The first non-empty note in this order wins. A missing turn is reported only through
    // estimateNote, and a Missing window or size only when the turn is missing as well.
    for (const std::string &note :
         {ratingNote, turn.state == State::Wrong ? wrongWords(kTurnLength) : "",
          entryNote(reserve, kReserve), window.state == State::Wrong ? window.note : "",
          size.state == State::Wrong ? size.note : "", entryNote(k, kFillLimit), estimateNote}) {
        if (!note.empty()) {
            view.windingsNote = note;
            break;
        }
    }
    // One loss note only: a bad steel-loss box comes first, then the window before the size, and
    // only when all are Good, how far the steel's section is off.
    if (steelLoss.state != State::Good) {
        view.lossNote = entryNote(steelLoss, kSteelLoss);
    } else if (steelState != State::Good) {
        view.lossNote = window.state != State::Good ? window.note : size.note;
    } else if (f.steel && f.steel->sectionOff) {
        view.lossNote = "Сечение стали " + sectionOffWords(*f.steel->sectionOff);
    }
}

// What the test winding says.
void showTest(const Windings &windings, const TypedInputs &inputs, WindingWindowView &view) {
    const Entry turns = entry(inputs.testTurns, kTestTurns);
    const Entry voltage = entry(inputs.testVoltage, kTestVoltage);
    const Entry mains = entryOr(inputs.measuredMains, kMeasuredMains, windings.mainsVoltage);
    const Entry saturation = entry(inputs.saturation, kSaturation);
    // The saturation limit is left out of the state: without a limit the figures are still worked
    // out, and only the note and the red mark change.
    const State state = worst({turns.state, voltage.state, mains.state});
    // The saturation note is set even while the figures show, since it sits last in this order.
    for (const std::string &note :
         {entryNote(turns, kTestTurns), entryNote(voltage, kTestVoltage),
          mains.state == State::Wrong ? wrongWords(kMeasuredMains) : "",
          saturation.state == State::Good
              ? ""
              : entryNote(saturation, kSaturation) + " (окно «Регулировка тока»)"}) {
        if (!note.empty()) {
            view.testNote = note;
            break;
        }
    }
    std::optional<TestWindingFigures> figures;
    if (state == State::Good) {
        // Without a limit no induction is judged for saturation; the note says why.
        const double limit = saturation.state == State::Good
                                 ? saturation.value
                                 : std::numeric_limits<double>::infinity();
        figures = testWindingFigures(
            windings, {static_cast<std::int64_t>(turns.value), voltage.value, mains.value}, limit);
    }
    if (!figures) {
        // When every box is Good but no figures came back, kNone is shown instead of a state word.
        const std::string shownWord = state == State::Good ? kNone : word(state);
        view.voltsPerTurn = view.primaryTurns = view.testInduction = view.secondaryTurns =
            view.openCircuitVoltage = shownWord;
        return;
    }
    view.voltsPerTurn = shown(figures->voltsPerTurn, kVoltsPerTurnPlaces);
    view.primaryTurns = std::to_string(figures->primaryTurns);
    view.testInduction = shown(figures->induction, kInductionPlaces);
    // Set only here, so the mark stays false whenever no figures are shown.
    view.testSaturated = figures->saturated;
    view.secondaryTurns = std::to_string(figures->secondaryTurns);
    view.openCircuitVoltage = shown(figures->openCircuitVoltage, kVoltagePlaces);
    view.moreTurns = moreTurnsWords(figures->moreTurns);
}

} // namespace

std::string squareLegText(const Windings &windings) {
    // One decimal for the box, while the figures use the side unrounded, e.g. 63,2456 mm shows as
    // 63,2.
    return decimalText(squareLegSide(windings), 1, 1);
}

std::string designMainsText(const Windings &windings) {
    return numberToText(windings.mainsVoltage);
}

WindingWindowView windingWindowView(const Windings &windings, const TypedInputs &inputs) {
    WindingWindowView view;
    showBuild(windings, inputs, view);
    showTest(windings, inputs, view);
    return view;
}

} // namespace zolvan::calculator
