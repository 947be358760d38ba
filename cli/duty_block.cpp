/*
 * Defines the duty-cycle block. It has three number options, a reader that switches the block on
 * when any one of them is given, and a writer for the figures. read fills a calculator::DutyRating
 * and keeps its defaults for the options that are absent. rate then stores that rating in the
 * windings, so every block's sections follow it. write asks dutyFigures for the figures and
 * renders them as Russian text, nested JSON and seven fields in kind()'s column order.
 */
#include "cli/duty_block.h"

#include "calculator/core/duty_figures.h"
#include "cli/number_fields.h"

#include <memory>

namespace zolvan::cli {
namespace {

using nlohmann::json;

const OptionSpec kDuty{.names = {"--duty"},
                       .value = "P",
                       .help = {"duty cycle (ПВ) at the maximum welding current, %",
                                "(25: 2,5 minutes of welding in every ten), 5 to 100",
                                "(default 25); adds how long one may weld"},
                       .number = NumberRule{&calculator::kDuty, " %", "37,5"}};
// The help is empty so that the shared text under --aluminium-density covers both densities;
// helpEntry then prints only this option's names line.
const OptionSpec kCopper{.names = {"--copper-density"},
                         .value = "J",
                         .help = {},
                         .number = NumberRule{&calculator::kCopperDensity, " A/mm2", "2,5"}};
// A worked case of the formula, with J = 4, P = 25 and I = 160 A: S = 160 x sqrt(0,25) / 4 = 20
// mm2. The density at the full current is then 160 / 20 = 8 A/mm2, the 8 the help names.
const OptionSpec kAluminium{.names = {"--aluminium-density"},
                            .value = "J",
                            .help = {"current density the wire bears all the time, A/mm2,",
                                     "1 to 10 (defaults 4 and 2,5); each adds the same as",
                                     "--duty. The wire and the window follow the sections",
                                     "S = I sqrt(P/100) / J; the defaults give the 8 and",
                                     "5 A/mm2 at the maximum current of the results"},
                            .number = NumberRule{&calculator::kAluminiumDensity, " A/mm2", "2,5"}};

// Densities and minutes are rounded to tenths here, while currents and power are written as whole
// numbers.
std::string figuresText(const calculator::DutyFigures &f) {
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

// Any of the three switches the block on.
std::unique_ptr<Block> read(const Given &given, const calculator::DesignInput &) {
    if (!given.has("--duty") && !given.has("--copper-density") &&
        !given.has("--aluminium-density")) {
        return nullptr;
    }
    // The rating starts from DutyRating's defaults, and value_or keeps each default whose option
    // is absent. So --copper-density alone still gets the default duty and aluminium density.
    calculator::DutyRating rating;
    rating.duty = given.number(kDuty).value_or(rating.duty);
    rating.copperDensity = given.number(kCopper).value_or(rating.copperDensity);
    rating.aluminiumDensity = given.number(kAluminium).value_or(rating.aluminiumDensity);
    return std::make_unique<DutyBlock>(rating);
}

} // namespace

BlockKind DutyBlock::kind() {
    return {
        .member = "duty",
        .options = {kDuty, kCopper, kAluminium},
        .columns = {"duty", "dutyPrimaryDensity", "dutySecondaryDensity", "dutyContinuousCurrent",
                    "dutyCurrentAt60", "dutyMinutesInTen", "dutyEquivalentPower"},
        .read = read,
    };
}

Written DutyBlock::write(const calculator::Windings &windings) const {
    const std::optional<calculator::DutyFigures> f = calculator::dutyFigures(windings);
    // When dutyFigures gives nothing for these windings, the block writes nothing at all.
    if (!f) {
        return {};
    }
    // The JSON nests the two densities under "density", and the fields flatten them into two
    // columns. In the fields, duty, densities and minutes go through number() rather than the
    // text's tenths().
    return {
        .text = figuresText(*f),
        .json = {{"duty", f->duty},
                 {"density", {{"primary", f->primaryDensity}, {"secondary", f->secondaryDensity}}},
                 {"continuousCurrent", f->continuousCurrent},
                 {"currentAt60", f->currentAt60},
                 {"minutesInTen", f->minutesInTen},
                 {"equivalentPower", f->equivalentPower}},
        .fields = {number(f->duty), number(f->primaryDensity), number(f->secondaryDensity),
                   whole(f->continuousCurrent), whole(f->currentAt60), number(f->minutesInTen),
                   whole(f->equivalentPower)}};
}

} // namespace zolvan::cli
