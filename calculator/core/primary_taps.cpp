/*
 * Computes, for the full primary and each tap, the open-circuit voltage at the secondary and the
 * core's induction, and marks each row with the warnings it earns. tapRow does the arithmetic for
 * one turn count; tapRows and proposedTaps both call it, so a proposed tap gets the same verdict
 * the table shows. hasTaps guards tapRows, proposedTaps and fullWindingVoltage against zero turns,
 * mains or section.
 */
#include "calculator/core/primary_taps.h"

#include "calculator/core/number_text.h"

namespace zolvan::calculator {
namespace {

bool hasTaps(const Windings &w) {
    return w.primaryTurns > 0 && w.secondaryTurns > 0 && w.mainsVoltage > 0 && w.coreSection > 0;
}

// At `turns` turns of a winding that has them.
TapRow tapRow(const Windings &w, std::int64_t turns, double saturation) {
    // Volts per turn is mains over turns, so voltage and induction both grow as turns fall: at 220
    // V with N2 = 25, 66 turns give 220·25/66 ≈ 83,3 V.
    const auto n = static_cast<double>(turns);
    TapRow row{.turns = turns,
               .openCircuitVoltage = w.mainsVoltage * w.secondaryTurns / n,
               .induction = calculationInduction(w.mainsVoltage / n, w.coreSection),
               .warnings = {}};
    // Both checks are strict and use unrounded values: exactly 80 V is no warning, and 1,6922 T,
    // shown as 1,69, is still above a 1,69 limit.
    if (*row.openCircuitVoltage > kOpenCircuitLimit) {
        row.warnings.push_back(TapWarning::Voltage);
    }
    if (*row.induction > saturation) {
        row.warnings.push_back(TapWarning::Saturation);
    }
    return row;
}

bool isInWinding(const Windings &w, std::int64_t turns) {
    // A tap lies from N2 + 1 to N1 inclusive; at N2 or below the primary would have no more turns
    // than the secondary.
    return turns > w.secondaryTurns && turns <= w.primaryTurns;
}

} // namespace

std::string warningWords(const std::vector<TapWarning> &warnings, double saturation) {
    std::string words;
    for (const TapWarning warning : warnings) {
        words += words.empty() ? "" : ", ";
        switch (warning) {
        case TapWarning::Voltage:
            words += "напряжение выше " + numberToText(kOpenCircuitLimit) + " В";
            break;
        case TapWarning::Saturation:
            words += "индукция выше " + numberToText(saturation) + " Тл";
            break;
        case TapWarning::OutOfRange:
            words += "вне обмотки";
            break;
        }
    }
    return words;
}

std::vector<TapRow> tapRows(const Windings &w, std::span<const std::int64_t> taps,
                            double saturation) {
    if (!hasTaps(w)) {
        return {};
    }
    // The full winding's row comes first even when no taps are given.
    std::vector<TapRow> rows{tapRow(w, w.primaryTurns, saturation)};
    // With N2 ≥ N1 no turn count fits between N2 + 1 and N1, so the given taps are not listed at
    // all.
    if (w.secondaryTurns >= w.primaryTurns) {
        return rows;
    }
    for (const std::int64_t turns : taps) {
        rows.push_back(isInWinding(w, turns) ? tapRow(w, turns, saturation)
                                             : TapRow{.turns = turns,
                                                      .openCircuitVoltage = std::nullopt,
                                                      .induction = std::nullopt,
                                                      .warnings = {TapWarning::OutOfRange}});
    }
    return rows;
}

TapSet proposedTaps(const Windings &w, double saturation) {
    if (!hasTaps(w) || w.secondaryTurns >= w.primaryTurns ||
        !tapRow(w, w.primaryTurns, saturation).warnings.empty()) {
        return {};
    }
    // Both warnings only grow as turns are taken away.
    std::int64_t least = w.primaryTurns;
    // Steps down one turn at a time while the next count is inside the winding and unwarned; least
    // ends as n_min.
    while (isInWinding(w, least - 1) && tapRow(w, least - 1, saturation).warnings.empty()) {
        --least;
    }
    // A fifth of the span, rounded up: the fifth step reaches n_min at most.
    const std::int64_t step = (w.primaryTurns - least + 4) / 5;
    TapSet taps;
    // With N1 = 83 and least = 70 the step is (13 + 4) / 5 = 3, giving 80, 77, 74, 71; 68 lies
    // below least and stops the loop. Where least equals N1 the step is 0 and no tap is proposed.
    while (step > 0 && taps.count < kMostTaps) {
        const std::int64_t turns =
            w.primaryTurns - step * static_cast<std::int64_t>(taps.count + 1);
        if (turns < least) {
            break;
        }
        taps.turns[taps.count++] = turns;
    }
    return taps;
}

double calculationInduction(double voltsPerTurn, double coreSection) {
    return voltsPerTurn / (0.023088 * coreSection * 0.95);
}

std::optional<double> fullWindingVoltage(const Windings &w) {
    if (!hasTaps(w)) {
        return std::nullopt;
    }
    // The same voltage as the full winding's row, but without any warning check.
    return w.mainsVoltage * w.secondaryTurns / w.primaryTurns;
}

} // namespace zolvan::calculator
