/*
 * Reads the --build group of options and writes the windings as built. read checks each option
 * against the core's type and makes sure the mean turn can be known, then keeps the checked values
 * in a BuildOptions. write turns those options into BuildInputs, filling a rod core's missing size
 * with the square leg. It calls calculator::buildFigures and writes the result three ways: Russian
 * text, a JSON member and a sweep's fields. fieldsOf and columns must list the same 29 values in
 * the same order.
 */
#include "cli/build_block.h"

#include "calculator/core/primary_taps.h"
#include "cli/number_fields.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <variant>

namespace zolvan::cli {
namespace {

using calculator::CoreType;
using nlohmann::json;

// Each NumberRule spec appears both in kind()'s option list and in read's given.number calls, so
// its range and help stay the same in both.
const OptionSpec kTurnLength{.names = {"--turn-length"},
                             .value = "L",
                             .help = {"with --build: the mean turn measured on the core, mm,",
                                      "20 to 5000 (default: estimated from the window)"},
                             .number = NumberRule{&calculator::kTurnLength, " mm", "455,5"}};
const OptionSpec kReserve{
    .names = {"--reserve"},
    .value = "P",
    .help = {"with --build: the wire bought beyond the length, %,", "0 to 100 (default 10)"},
    .number = NumberRule{&calculator::kReserve, " %", "12,5"}};
const OptionSpec kSteelLoss{
    .names = {"--steel-loss"},
    .value = "W",
    .help = {"with --build: the steel's loss at 1,5 T and 50 Hz,", "W/kg, 0,5 to 10 (default 2,5)"},
    .number = NumberRule{&calculator::kSteelLoss, " W/kg", "1,3"}};

// What only the build uses.
const char *const kBuildOnly[] = {"--leg", "--toroid-size", "--turn-length", "--reserve",
                                  "--steel-loss"};

// The steel's size typed, of the core's kind. Each goes with the window: a
// leg without one gives neither the turn nor the path, and a toroid's outer
// diameter must be more than its hole.
std::optional<calculator::CoreSize> typedSize(const Given &given, CoreType coreType,
                                              const std::optional<WindowOptions> &window) {
    const std::optional<std::string> leg = given.value("--leg");
    const std::optional<std::string> toroid = given.value("--toroid-size");
    // Options of the wrong core type are rejected first, so the user hears about the core type
    // before the missing window.
    if (leg && coreType == CoreType::Toroid) {
        throw UsageError("--leg is a rod core's leg; a toroid's size is --toroid-size DxH");
    }
    if (toroid && coreType == CoreType::Rod) {
        throw UsageError("--toroid-size is a toroid's size (--core-type toroid); a rod core's "
                         "leg is --leg AxB");
    }
    if (leg) {
        // A leg without a window is refused here, even though --build with --turn-length needs no
        // window.
        if (!window) {
            throw UsageError("--leg needs --window: without the window the leg gives neither the "
                             "mean turn nor the steel");
        }
        const auto [width, thickness] =
            millimetrePair("--leg", *leg, "WIDTHxTHICKNESS in millimetres (92x92)",
                           calculator::kLegSize, calculator::kLegSize);
        return calculator::RodLeg{width, thickness};
    }
    if (toroid) {
        if (!window) {
            throw UsageError("--toroid-size needs --window-diameter: the outer diameter must be "
                             "more than the hole");
        }
        const auto [diameter, height] =
            millimetrePair("--toroid-size", *toroid, "DIAMETERxHEIGHT in millimetres (160x60)",
                           calculator::kToroidDiameter, calculator::kToroidHeight);
        // The toroid's hole is the window's diameter.
        const double hole = std::get<calculator::ToroidWindow>(window->shape).diameter;
        // The negated test also refuses an equal size: 100x60 with a 100 mm hole fails.
        if (!(diameter > hole)) {
            throw UsageError("--toroid-size: the outer diameter " + number(diameter) +
                             " mm is not more than the hole's " + number(hole) +
                             " mm (--window-diameter)");
        }
        return calculator::ToroidOutside{diameter, height};
    }
    return std::nullopt;
}

std::unique_ptr<Block> read(const Given &given, const calculator::DesignInput &design) {
    // Without --build the block is off, but each build-only option typed alone is an error and not
    // silently ignored.
    if (!given.has("--build")) {
        for (const char *option : kBuildOnly) {
            if (given.has(option)) {
                throw UsageError(std::string(option) + " needs --build");
            }
        }
        return nullptr;
    }
    const CoreType coreType = calculator::coreTypeOf(design.coreType.index);
    BuildOptions options;
    // The window is read before the size because typedSize needs it for its checks.
    options.window = windowOptions(given, coreType);
    options.size = typedSize(given, coreType, options.window);
    options.turnLength = given.number(kTurnLength);
    // value_or keeps BuildOptions' own defaults where the option is not typed.
    options.reserve = given.number(kReserve).value_or(options.reserve);
    options.steelLoss = given.number(kSteelLoss).value_or(options.steelLoss);
    // A rod core's leg defaults to the square one; a toroid's outside has no default.
    const bool estimated = options.window && (coreType == CoreType::Rod || options.size);
    // A typed --turn-length is enough on its own for either core.
    if (!options.turnLength && !estimated) {
        throw UsageError(coreType == CoreType::Rod
                             ? "--build needs the mean turn: --window WxH or --turn-length L"
                             : "--build needs the mean turn: --window-diameter D with "
                               "--toroid-size DxH, or --turn-length L");
    }
    return std::make_unique<BuildBlock>(options);
}

// The square leg of the design's section. Beyond the leg's range (a section
// over 2500 cm²) the steel is not known, and without a typed turn neither is
// the turn.
std::optional<calculator::CoreSize> squareLeg(const calculator::Windings &windings) {
    // A toroid has no default outside, so its steel stays unknown without --toroid-size.
    if (windings.coreType != CoreType::Rod) {
        return std::nullopt;
    }
    const double side = calculator::squareLegSide(windings);
    // A side outside kLegSize's range gives no size rather than an out-of-range one.
    if (!calculator::kLegSize.accepts(side)) {
        return std::nullopt;
    }
    return calculator::RodLeg{side, side};
}

// The figures kept whole, as JSON integers.
std::int64_t integral(double value) {
    // llround rounds halves away from zero: 2,5 W becomes 3.
    return std::llround(value);
}

// Four lines for one winding: length, metal mass, resistance and loss, each with its "to buy" or
// hot value where there is one.
std::string windingText(const char *name, const calculator::WindingAsBuilt &w) {
    using calculator::kMetrePlaces, calculator::kWireMassPlaces, calculator::kResistancePlaces;
    const std::string of = std::string(" ") + name + " обмотки";
    std::string text = "  длина провода" + of + " (м): " + fixed(w.length, kMetrePlaces) +
                       ", купить " + fixed(w.lengthToBuy, kMetrePlaces) + '\n';
    text += "  масса металла" + of + " (кг): " + fixed(w.mass, kWireMassPlaces) + ", купить " +
            fixed(w.massToBuy, kWireMassPlaces) + '\n';
    text += "  сопротивление" + of + " (мОм): " + fixed(w.resistance, kResistancePlaces) +
            ", при 75 °C " + fixed(w.resistanceHot, kResistancePlaces) + '\n';
    // The loss is shown in whole watts, rounded the same way as in the JSON.
    text += "  потери" + of + " при наибольшем токе (Вт): " + whole(integral(w.loss)) + '\n';
    return text;
}

std::string steelText(const calculator::SteelFigures &s, double steelLoss) {
    std::string text =
        "  сечение стали (см2): " + fixed(s.grossSection, calculator::kSectionPlaces) +
        ", чистое " + fixed(s.netSection, calculator::kSectionPlaces);
    // The section's "off" note is written only when the figures carry one.
    if (s.sectionOff) {
        text += ", " + calculator::sectionOffWords(*s.sectionOff);
    }
    text += '\n';
    text += "  средняя магнитная линия (мм): " + whole(integral(s.path)) + '\n';
    text += "  масса стали (кг): " + fixed(s.mass, calculator::kSteelMassPlaces) + '\n';
    text += "  индукция (Тл): " + fixed(s.induction, calculator::kInductionPlaces) + '\n';
    text += "  потери в стали при " + number(steelLoss) +
            " Вт/кг (Вт): " + whole(integral(s.loss)) + '\n';
    return text;
}

std::string figuresText(const calculator::BuildFigures &f, const BuildOptions &options,
                        double duty) {
    // The heading names the reserve that was applied, such as the default 10 %.
    std::string text = "Намотка и потери, запас провода " + number(options.reserve) + " %:\n";
    if (f.legBuild) {
        text += "  толщина намотки (мм): " + fixed(*f.legBuild, calculator::kBuildPlaces) + '\n';
    }
    // "задан" marks a mean turn the user typed, as opposed to one estimated from the window.
    text += "  средний виток (мм): " + whole(integral(f.turnLength)) +
            (options.turnLength ? ", задан" : "") + '\n';
    text += windingText("I", f.primary);
    text += windingText("II", f.secondary);
    text += "  потери в обмотках при наибольшем токе (Вт): " + whole(integral(f.copperLoss)) +
            ", в среднем при ПВ " + number(duty) + " %: " + whole(integral(f.meanCopperLoss)) +
            '\n';
    text += "  падение напряжения на сопротивлении обмоток при наибольшем токе (В): " +
            fixed(f.voltageDrop, calculator::kVoltagePlaces) + '\n';
    if (f.steel) {
        text += steelText(*f.steel, options.steelLoss);
    }
    text += "  мощность дуги при наибольшем токе (Вт): " + whole(integral(f.arcPower)) + '\n';
    // Both values are needed. Without them a single line says that the core's size is missing, and
    // no zero values are printed.
    if (f.efficiency && f.meanHeat) {
        text += "  КПД при наибольшем токе (%): " +
                fixed(*f.efficiency, calculator::kEfficiencyPlaces) + '\n';
        text += "  средний нагрев при сварке с ПВ " + number(duty) +
                " % (Вт): " + whole(integral(*f.meanHeat)) + '\n';
    } else {
        text += "  сталь, КПД и нагрев: нет размеров сердечника\n";
    }
    return text;
}

json windingJson(const calculator::WindingAsBuilt &w) {
    return {{"length", w.length},
            {"lengthToBuy", w.lengthToBuy},
            {"mass", w.mass},
            {"massToBuy", w.massToBuy},
            {"resistance", w.resistance},
            {"resistanceHot", w.resistanceHot},
            {"loss", integral(w.loss)}};
}

// A missing steel part writes null, so the "steel" member is always present in the JSON.
json steelJson(const std::optional<calculator::SteelFigures> &s) {
    if (!s) {
        return nullptr;
    }
    return {{"grossSection", s->grossSection},
            {"netSection", s->netSection},
            {"sectionOff", s->sectionOff ? json(integral(*s->sectionOff)) : json(nullptr)},
            {"path", integral(s->path)},
            {"mass", s->mass},
            {"induction", s->induction},
            {"loss", integral(s->loss)}};
}

// whole picks an integer (meanHeat) or a double (legBuild, efficiency); a missing value is null.
json optionalJson(const std::optional<double> &value, bool whole) {
    if (!value) {
        return nullptr;
    }
    return whole ? json(integral(*value)) : json(*value);
}

// The order must match windingFields, because columns pairs them by position.
const char *const kWindingColumns[] = {"Length",     "LengthToBuy",   "Mass", "MassToBuy",
                                       "Resistance", "ResistanceHot", "Loss"};
// The order must match steelFields.
const char *const kSteelColumns[] = {"GrossSection", "NetSection", "SectionOff", "Path",
                                     "Mass",         "Induction",  "Loss"};

std::vector<std::string> windingFields(const calculator::WindingAsBuilt &w) {
    return {number(w.length),       number(w.lengthToBuy), number(w.mass),
            number(w.massToBuy),    number(w.resistance),  number(w.resistanceHot),
            whole(integral(w.loss))};
}

std::vector<std::string> steelFields(const std::optional<calculator::SteelFigures> &s) {
    if (!s) {
        // Seven empty fields keep the later columns in place when there is no steel.
        return std::vector<std::string>(std::size(kSteelColumns));
    }
    return {number(s->grossSection),
            number(s->netSection),
            s->sectionOff ? whole(integral(*s->sectionOff)) : "",
            whole(integral(s->path)),
            number(s->mass),
            number(s->induction),
            whole(integral(s->loss))};
}

std::vector<std::string> fieldsOf(const calculator::BuildFigures &f) {
    // legBuild is empty when the build gives none, so the turn length keeps its second place.
    std::vector<std::string> fields = {f.legBuild ? number(*f.legBuild) : "",
                                       whole(integral(f.turnLength))};
    for (const calculator::WindingAsBuilt *w : {&f.primary, &f.secondary}) {
        const std::vector<std::string> winding = windingFields(*w);
        fields.insert(fields.end(), winding.begin(), winding.end());
    }
    // Copper loss, mean copper loss and drop follow the two windings, as in columns.
    fields.insert(fields.end(), {whole(integral(f.copperLoss)), whole(integral(f.meanCopperLoss)),
                                 number(f.voltageDrop)});
    const std::vector<std::string> steel = steelFields(f.steel);
    fields.insert(fields.end(), steel.begin(), steel.end());
    // The last three fields are left empty when there is no core size, as in the text.
    fields.insert(fields.end(),
                  {whole(integral(f.arcPower)), f.efficiency ? number(*f.efficiency) : "",
                   f.meanHeat ? whole(integral(*f.meanHeat)) : ""});
    return fields;
}

// 2 + 2×7 + 3 + 7 + 3 = 29 names, matching the 29 fields fieldsOf makes.
std::vector<std::string> columns() {
    std::vector<std::string> all = {"buildLegBuild", "buildTurnLength"};
    for (const char *winding : {"buildPrimary", "buildSecondary"}) {
        for (const char *column : kWindingColumns) {
            // The winding's prefix goes before each shared column name: "buildPrimaryLength".
            all.push_back(std::string(winding) + column);
        }
    }
    all.insert(all.end(), {"buildCopperLoss", "buildMeanCopperLoss", "buildVoltageDrop"});
    for (const char *column : kSteelColumns) {
        all.push_back(std::string("buildSteel") + column);
    }
    all.insert(all.end(), {"buildArcPower", "buildEfficiency", "buildMeanHeat"});
    return all;
}

} // namespace

// The --build entry for blockKinds: its JSON member name, its options in --help order, its columns
// and read.
BlockKind BuildBlock::kind() {
    return {
        .member = "build",
        .options =
            {
                {.names = {"--build"},
                 .help = {"also the windings as built: the mean turn, the wire",
                          "to buy in metres and kilograms, the resistances,",
                          "the copper loss and the resistive drop, and with the",
                          "core's size the steel, the efficiency and the heat.",
                          "Needs --window (rod), --window-diameter with",
                          "--toroid-size (toroid) or --turn-length"}},
                {.names = {"--leg"},
                 .value = "AxB",
                 .help = {"with --build and --window: a rod core's leg A mm",
                          "wide and its stack B mm thick, 5 to 500 (default",
                          "the square leg of the core section)"}},
                {.names = {"--toroid-size"},
                 .value = "DxH",
                 .help = {"with --build and --window-diameter: a toroid's",
                          "outer diameter D (more than the hole, at most 1000)",
                          "and height H (5 to 500), mm"}},
                kTurnLength,
                kReserve,
                kSteelLoss,
            },
        .columns = columns(),
        .read = read,
    };
}

Written BuildBlock::write(const calculator::Windings &windings) const {
    // The typed window and size go to buildFigures as they are. Without a typed size, the square
    // leg is used for a rod core only.
    const calculator::BuildInputs inputs{
        .window = options.window ? std::optional(options.window->shape) : std::nullopt,
        .size = options.size ? options.size : squareLeg(windings),
        .fillLimit = options.window ? options.window->fillLimit : *calculator::kFillLimit.byDefault,
        .turnLength = options.turnLength,
        .reserve = options.reserve,
        .steelLoss = options.steelLoss,
    };
    const std::optional<calculator::BuildFigures> f = calculator::buildFigures(windings, inputs);
    // When buildFigures gives nothing, the Written is empty: no text, a null JSON member and no
    // fields.
    if (!f) {
        return {};
    }
    // The mean copper loss and heat are worded with the design's own duty.
    return {.text = figuresText(*f, options, windings.rating.duty),
            .json = {{"legBuild", optionalJson(f->legBuild, false)},
                     {"turnLength", integral(f->turnLength)},
                     {"primary", windingJson(f->primary)},
                     {"secondary", windingJson(f->secondary)},
                     {"copperLoss", integral(f->copperLoss)},
                     {"meanCopperLoss", integral(f->meanCopperLoss)},
                     {"voltageDrop", f->voltageDrop},
                     {"steel", steelJson(f->steel)},
                     {"arcPower", integral(f->arcPower)},
                     {"efficiency", optionalJson(f->efficiency, false)},
                     {"meanHeat", optionalJson(f->meanHeat, true)}},
            .fields = fieldsOf(*f)};
}

} // namespace zolvan::cli
