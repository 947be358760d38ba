/*
 * Turns a completed design's windings and the texts typed into the window's boxes into the strings
 * the window shows. wireWindowView first reads the typed ПВ and densities and recomputes the
 * sections from them. It then fills each winding's wire boxes through chooseWire and the duty
 * boxes through dutyFigures. The window check runs as a chain of early returns: no copper, a wrong
 * rating, a wrong window size or a wrong fill limit each stops it, and every box that depends on
 * the entry that stopped it shows that entry's word. Only when all of them are good does
 * checkWindow run and the picture get its outline.
 */
#include "calculator/core/wire_window_model.h"

#include "calculator/core/box_entry.h"
#include "calculator/core/core_limit.h"
#include "calculator/core/duty_figures.h"
#include "calculator/core/number_text.h"
#include "calculator/core/shared_boxes.h"
#include "calculator/core/window_check.h"
#include "calculator/core/wire_choice.h"
#include "calculator/core/wire_sizes.h"

#include <cmath>
#include <utility>

namespace zolvan::calculator {
namespace {

// A wire's diameter as wire is sold: 2,0, 2,12, 0,106.
std::string millimetres(double value) {
    // As the tests show, a strip width of 10 shows as "10,0" and a strand of 2,36 mm as "2,36".
    return decimalText(value, 3, 1);
}

std::string whole(std::int64_t value) {
    return numberToText(static_cast<double>(value));
}

// A winding whose ПВ or density is missing or wrong shows the word in
// every box, since each follows from its section.
WindingView windingView(double section, Entry::State rated, const Entry &maxStrand,
                        const Entry &strip) {
    if (rated != Entry::State::Good) {
        const std::string shown = word(rated);
        return {shown, shown, shown, shown, shown, shown};
    }
    // The options start from WireOptions' defaults, so a missing or wrong strand limit still lets
    // chooseWire run with the default limit; the strands it picks are then replaced below by the
    // limit's word.
    WireOptions options;
    if (maxStrand.state == Entry::State::Good) {
        options.maxStrandDiameter = maxStrand.value;
    }
    // A strip thickness that is not Good leaves stripThickness empty, so no width is chosen and
    // the strip box shows that entry's word.
    if (strip.state == Entry::State::Good) {
        options.stripThickness = strip.value;
    }
    WindingView view;
    // The section is set before the wire is chosen, so a section of 0 or less still shows its
    // number, such as -3,75, beside "нет" in the other boxes.
    view.section = decimalText(section, 3, 0);
    const std::optional<WireChoice> wire = chooseWire(section, options);
    if (!wire) {
        view.diameter = view.standardDiameter = view.awg = view.strands = view.stripWidth = "нет";
        return view;
    }
    view.diameter = decimalText(wire->diameter, 2, 2);
    view.standardDiameter =
        wire->standardDiameter ? millimetres(*wire->standardDiameter) : "толще 5 мм";
    view.awg = wire->awg ? awgName(*wire->awg) : "толще 4/0";
    if (maxStrand.state != Entry::State::Good) {
        view.strands = word(maxStrand.state);
    } else if (wire->strands) {
        view.strands = whole(wire->strands->count) + " × " + millimetres(wire->strands->diameter);
    } else {
        view.strands = "нет";
    }
    view.stripWidth = wire->stripWidth ? millimetres(*wire->stripWidth) : word(strip.state);
    return view;
}

DutyView dutyView(const Windings &w, const TypedRating &r) {
    DutyView view;
    // Each density follows the entry of its own winding's material. The other four boxes follow
    // the ПВ entry alone, so a wrong copper density still leaves the continuous current shown.
    const std::optional<DutyFigures> figures = dutyFigures(w);
    if (!figures) {
        view.primaryDensity = view.secondaryDensity = view.continuousCurrent = view.currentAt60 =
            view.minutesInTen = view.equivalentPower = "нет";
        return view;
    }
    const auto shown = [](Entry::State state, const std::string &text) {
        return state == Entry::State::Good ? text : word(state);
    };
    view.primaryDensity =
        shown(r.winding(w.primaryMaterial), decimalText(figures->primaryDensity, 1, 1));
    view.secondaryDensity =
        shown(r.winding(w.secondaryMaterial), decimalText(figures->secondaryDensity, 1, 1));
    view.continuousCurrent = shown(r.duty.state, whole(figures->continuousCurrent));
    view.currentAt60 = shown(r.duty.state, whole(figures->currentAt60));
    view.minutesInTen = shown(r.duty.state, decimalText(figures->minutesInTen, 1, 1));
    view.equivalentPower = shown(r.duty.state, whole(figures->equivalentPower));
    return view;
}

} // namespace

std::string windowSizeLabel(CoreType coreType) {
    return coreType == CoreType::Toroid ? "Внутренний диаметр (мм)" : "Ширина окна (мм)";
}

WireWindowView wireWindowView(const Windings &design, const TypedInputs &inputs) {
    const TypedRating entries = typedRating(inputs);
    // The caller's windings are copied and given the typed rating, so every section below follows
    // the typed ПВ and density. At 160 A, ПВ 40 gives the secondary 25,298 mm² where ПВ 25 gives
    // 20.
    Windings windings = design;
    windings.rating = entries.rating();
    const Entry::State primaryState = entries.winding(windings.primaryMaterial);
    const Entry::State secondaryState = entries.winding(windings.secondaryMaterial);

    const Entry maxStrand = entry(inputs.maxStrand, kMaxStrand);
    const Entry strip = entry(inputs.stripThickness, kStripThickness);
    WireWindowView view;
    view.primary = windingView(windings.primarySection(), primaryState, maxStrand, strip);
    view.secondary = windingView(windings.secondarySection(), secondaryState, maxStrand, strip);
    view.duty = dutyView(windings, entries);

    const std::optional<double> copper = copperArea(windings);
    if (!copper) {
        view.copperArea = view.fill = view.minimumArea = view.maximumCurrent = "нет";
        view.verdict = "Нет обмоток для проверки: ток сварки не больше 0";
        view.picture.words = view.verdict;
        return view;
    }
    // The core's limit is first stated without a window check, and every early return keeps this
    // text; it is replaced once the check has run.
    view.core = coreLimitText(*coreLimit(windings, std::nullopt));
    // A wrong ПВ or density is said before anything else: also that of a
    // material no winding is of, on which no figure depends.
    const std::string ratingWrong = entries.message();
    const auto verdictOr = [&](std::string otherwise) {
        return ratingWrong.empty() ? std::move(otherwise) : ratingWrong;
    };
    // Only the materials the windings are made of block the copper figures. A wrong density for an
    // unused material lets them through, though its message still becomes the verdict.
    const Entry::State copperState = worse(primaryState, secondaryState);
    if (copperState != Entry::State::Good) {
        view.copperArea = view.fill = view.minimumArea = view.maximumCurrent = word(copperState);
        view.verdict = view.picture.words = ratingWrong;
        return view;
    }
    view.copperArea = decimalText(*copper, 1, 1);

    const Entry k = entry(inputs.fillLimit, kFillLimit);
    view.minimumArea =
        k.state == Entry::State::Good ? whole(minimumWindowArea(*copper, k.value)) : word(k.state);

    const TypedWindow typed = typedWindow(windings.coreType, inputs);
    if (typed.state != Entry::State::Good) {
        view.fill = word(typed.state);
        view.maximumCurrent = word(worse(typed.state, k.state));
        view.verdict = view.picture.words = verdictOr(typed.note);
        return view;
    }
    const CoreWindow &window = typed.window;
    // For example, 1000 mm² of copper in a 60 × 60 window gives 1000 / 3600 × 100 = 27,8 %.
    view.fill = decimalText(*copper / windowArea(window) * 100, 1, 1);
    if (k.state != Entry::State::Good) {
        view.maximumCurrent = word(k.state);
        view.verdict = verdictOr(entryNote(k, kFillLimit));
        // The copper without the limit it is held to.
        view.picture = windowPicture(windings, window, std::nullopt);
        view.picture.words = view.verdict;
        return view;
    }
    const WindowCheck check = *checkWindow(windings, window, k.value);
    view.maximumCurrent = whole(check.maximumCurrent);
    view.core = coreLimitText(*coreLimit(windings, check));
    view.picture = windowPicture(windings, window, check);
    view.verdict = verdictOr(fitVerdict(check));
    // The verdict is red only for a window that is too small, and never while a rating message
    // stands in its place.
    view.verdictWarns = ratingWrong.empty() && !check.fits;
    return view;
}

} // namespace zolvan::calculator
