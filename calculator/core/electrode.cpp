/*
 * Picks electrode diameters for a welding current. electrodeFor scans a fixed table of diameters
 * and current ranges, and only where no row holds the current does it fill in a range from the
 * amperes-per-millimetre rule. electrodeWords turns that choice into text and gives the rule
 * precedence when it is set.
 */
#include "calculator/core/electrode.h"

#include "calculator/core/number_text.h"

namespace zolvan::calculator {
namespace {

// The help's table: a diameter and the currents it welds with, A.
struct TableRow {
    int diameter;
    double least;
    double most;
};
// The rows overlap, so 120–130 A and 150–160 A give two diameters each, and they leave gaps such
// as 80–90 A that fall to the rule.
constexpr TableRow kTable[] = {{2, 60, 80}, {3, 90, 130}, {4, 120, 160}, {5, 150, 200}};

// The rule: 30 to 40 A for each millimetre.
constexpr double kLeastAmperesPerMm = 30;
constexpr double kMostAmperesPerMm = 40;

std::string tenths(double value) {
    return decimalText(value, kElectrodePlaces, kElectrodePlaces);
}

} // namespace

ElectrodeChoice electrodeFor(double current) {
    ElectrodeChoice choice;
    // The negated test also turns away NaN and returns both parts empty.
    if (!(current > 0)) {
        return choice;
    }
    // The rows go in rising order, so the diameters come out thinnest first.
    for (const TableRow &row : kTable) {
        if (current >= row.least && current <= row.most) {
            choice.table.push_back(row.diameter);
        }
    }
    if (choice.table.empty()) {
        // For 85 A: 85/40 = 2,125 and 85/30 = 2,833…, kept unrounded.
        choice.rule = ElectrodeRange{.thinnest = current / kMostAmperesPerMm,
                                     .thickest = current / kLeastAmperesPerMm};
    }
    return choice;
}

std::string electrodeWords(const ElectrodeChoice &choice) {
    if (choice.rule) {
        return "≈ " + tenths(choice.rule->thinnest) + "–" + tenths(choice.rule->thickest);
    }
    // Reached only for a current of 0 or less, which gets neither part.
    if (choice.table.empty()) {
        return "—";
    }
    std::string words;
    for (const int diameter : choice.table) {
        words += (words.empty() ? "" : " и ") + std::to_string(diameter);
    }
    return words;
}

} // namespace zolvan::calculator
