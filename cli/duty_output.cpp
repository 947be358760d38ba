/*
 * Free functions render the duty figures three ways: dutyText as Russian lines, dutyJson as a
 * nested object and dutyFields as CSV fields in dutyColumns' order. The two functions that take an
 * optional map absent figures to JSON null and to a row of empty strings as wide as the columns.
 * dutyText takes figures that must already exist.
 */
#include "cli/duty_output.h"

#include "cli/number_fields.h"

#include <nlohmann/json.hpp>

namespace zolvan::cli {

using nlohmann::json;

// Every line ends in a newline, the heading included, so the result can be appended straight after
// another block's text.
std::string dutyText(const calculator::DutyFigures &f) {
    std::string text = "Режим работы, ПВ " + number(f.duty) + " %:\n";
    text += "  плотность тока I обмотки при наибольшем токе (А/мм2): " + tenths(f.primaryDensity) +
            '\n';
    text +=
        "  плотность тока II обмотки при наибольшем токе (А/мм2): " + tenths(f.secondaryDensity) +
        '\n';
    text += "  ток сварки без перерыва, ПВ 100 % (А): " + whole(f.continuousCurrent) + '\n';
    text += "  ток сварки при ПВ 60 % (А): " + whole(f.currentAt60) + '\n';
    text += "  минут сварки из каждых десяти при наибольшем токе: " + tenths(f.minutesInTen) + '\n';
    text += "  эквивалентная длительная мощность (ВА): " + whole(f.equivalentPower) + '\n';
    return text;
}

json dutyJson(const std::optional<calculator::DutyFigures> &figures) {
    if (!figures) {
        return nullptr;
    }
    return {{"duty", figures->duty},
            {"density",
             {{"primary", figures->primaryDensity}, {"secondary", figures->secondaryDensity}}},
            {"continuousCurrent", figures->continuousCurrent},
            {"currentAt60", figures->currentAt60},
            {"minutesInTen", figures->minutesInTen},
            {"equivalentPower", figures->equivalentPower}};
}

std::vector<std::string> dutyColumns() {
    return {"duty",
            "dutyPrimaryDensity",
            "dutySecondaryDensity",
            "dutyContinuousCurrent",
            "dutyCurrentAt60",
            "dutyMinutesInTen",
            "dutyEquivalentPower"};
}

std::vector<std::string> dutyFields(const std::optional<calculator::DutyFigures> &figures) {
    if (!figures) {
        // Seven empty strings, one for each column, keep a sweep's CSV rows aligned when a design
        // has no figures.
        return std::vector<std::string>(dutyColumns().size());
    }
    // minutesInTen goes through number() here but through tenths() in dutyText, so the two outputs
    // may round it differently.
    return {number(figures->duty),
            number(figures->primaryDensity),
            number(figures->secondaryDensity),
            whole(figures->continuousCurrent),
            whole(figures->currentAt60),
            number(figures->minutesInTen),
            whole(figures->equivalentPower)};
}

} // namespace zolvan::cli
