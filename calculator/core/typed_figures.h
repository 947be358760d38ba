// What a user may type after the main window: one row for each figure, with
// its range, decimals and default, and the words the windows use for it.
// The windows and the CLI take their rules from these rows, each with its
// own words: the windows' Russian notes, the CLI's English usage errors.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace zolvan::calculator {

// The largest current the calculation takes, A: it counts in 16 bits.
inline constexpr double kGreatestCurrent = std::numeric_limits<std::int16_t>::max();

inline constexpr double kNoGreatest = std::numeric_limits<double>::infinity();
inline constexpr int kAnyDecimals = -1;

struct TypedFigure {
    const char *name; // the store's and the code's name for it
    double least = 0;
    double greatest = kNoGreatest;
    bool aboveLeast = false;                        // `least` itself is out of range
    int decimals = kAnyDecimals;                    // or 0: a whole number
    std::optional<double> byDefault = std::nullopt; // nothing: the box starts empty
    // The windows' words: the figure in a note ("Индукция насыщения — ..."),
    // the note asking for it, and its unit, which follows the range, or, for
    // a count, the word "число" ("целое число витков").
    const char *subject = "";
    const char *prompt = "";
    const char *unit = "";

    bool accepts(double value) const;
    // As a box shows it before anything is typed.
    std::string defaultText() const;
};

// "от 1 до 2", "больше 0 и не больше 1000", "больше 0".
std::string rangeWords(const TypedFigure &figure);
// "число от 1 до 2 Тл", "целое число витков от 1 до 32767".
std::string ruleWords(const TypedFigure &figure);
// The window's note for a wrong figure: "Индукция насыщения — число от 1 до 2 Тл".
std::string wrongWords(const TypedFigure &figure);

// One row a figure. The windings' rating is what the CLI's --duty and the
// density options set as well.
inline constexpr TypedFigure kMaxStrand{
    .name = "maxStrand", .least = 0.01, .byDefault = 2.5, .unit = "мм"};
inline constexpr TypedFigure kStripThickness{.name = "stripThickness", .least = 0.01, .unit = "мм"};
inline constexpr TypedFigure kWindowSize{
    .name = "windowSize", .least = 0, .greatest = 1000, .aboveLeast = true, .unit = "мм"};
inline constexpr TypedFigure kFillLimit{.name = "fillLimit",
                                        .least = 0.05,
                                        .greatest = 0.8,
                                        .byDefault = 0.3,
                                        .subject = "Коэффициент заполнения",
                                        .prompt = "Введите коэффициент заполнения"};
inline constexpr TypedFigure kDuty{.name = "duty",
                                   .least = 5,
                                   .greatest = 100,
                                   .byDefault = 25,
                                   .subject = "ПВ",
                                   .prompt = "Введите ПВ (%)",
                                   .unit = "%"};
inline constexpr TypedFigure kCopperDensity{.name = "copperDensity",
                                            .least = 1,
                                            .greatest = 10,
                                            .byDefault = 4,
                                            .subject = "Плотность тока меди",
                                            .prompt = "Введите плотность тока меди",
                                            .unit = "А/мм²"};
inline constexpr TypedFigure kAluminiumDensity{.name = "aluminiumDensity",
                                               .least = 1,
                                               .greatest = 10,
                                               .byDefault = 2.5,
                                               .subject = "Плотность тока алюминия",
                                               .prompt = "Введите плотность тока алюминия",
                                               .unit = "А/мм²"};
inline constexpr TypedFigure kSaturation{.name = "saturation",
                                         .least = 1,
                                         .greatest = 2,
                                         .byDefault = 1.7,
                                         .subject = "Индукция насыщения",
                                         .prompt = "Введите индукцию насыщения",
                                         .unit = "Тл"};
// Turns as the calculation counts them, in 16 bits.
inline constexpr TypedFigure kTapTurns{.name = "tapTurns",
                                       .least = 1,
                                       .greatest = std::numeric_limits<std::int16_t>::max(),
                                       .decimals = 0,
                                       .unit = "витков"};
inline constexpr TypedFigure kChokeCurrent{.name = "chokeCurrent",
                                           .least = 0,
                                           .greatest = kGreatestCurrent,
                                           .aboveLeast = true,
                                           .unit = "А"};
inline constexpr TypedFigure kChokeStep{
    .name = "chokeStep", .least = 0, .aboveLeast = true, .unit = "А"};

// The core's steel and the windings as built. A rod core's leg defaults to
// a square of the calculation's section, which the window works out.
inline constexpr TypedFigure kLegSize{.name = "legSize",
                                      .least = 5,
                                      .greatest = 500,
                                      .subject = "Ширина стержня и толщина набора",
                                      .unit = "мм"};
// More than the hole as well, which the window says itself.
inline constexpr TypedFigure kToroidDiameter{.name = "toroidDiameter",
                                             .least = 0,
                                             .greatest = 1000,
                                             .aboveLeast = true,
                                             .subject = "Наружный диаметр",
                                             .prompt = "Введите наружный диаметр и высоту тора",
                                             .unit = "мм"};
inline constexpr TypedFigure kToroidHeight{.name = "toroidHeight",
                                           .least = 5,
                                           .greatest = 500,
                                           .subject = "Высота тора",
                                           .prompt = "Введите наружный диаметр и высоту тора",
                                           .unit = "мм"};
// Empty: estimated from the window.
inline constexpr TypedFigure kTurnLength{
    .name = "turnLength", .least = 20, .greatest = 5000, .subject = "Длина витка", .unit = "мм"};
inline constexpr TypedFigure kReserve{.name = "reserve",
                                      .least = 0,
                                      .greatest = 100,
                                      .byDefault = 10,
                                      .subject = "Запас провода",
                                      .prompt = "Введите запас провода (%)",
                                      .unit = "%"};
// W/kg at 1,5 T and 50 Hz.
inline constexpr TypedFigure kSteelLoss{.name = "steelLoss",
                                        .least = 0.5,
                                        .greatest = 10,
                                        .byDefault = 2.5,
                                        .subject = "Удельные потери стали",
                                        .prompt = "Введите удельные потери стали",
                                        .unit = "Вт/кг"};
// A test winding on the core whose primary is on the mains.
inline constexpr TypedFigure kTestTurns{.name = "testTurns",
                                        .least = 1,
                                        .greatest = 1000,
                                        .decimals = 0,
                                        .subject = "Пробных витков",
                                        .prompt = "Введите число пробных витков",
                                        .unit = "витков"};
inline constexpr TypedFigure kTestVoltage{.name = "testVoltage",
                                          .least = 0,
                                          .greatest = 1000,
                                          .aboveLeast = true,
                                          .subject = "Напряжение на пробных витках",
                                          .prompt = "Введите напряжение на пробных витках",
                                          .unit = "В"};
// Empty: the design's mains voltage.
inline constexpr TypedFigure kMeasuredMains{.name = "measuredMains",
                                            .least = 50,
                                            .greatest = 1000,
                                            .subject = "Напряжение сети при измерении",
                                            .unit = "В"};

} // namespace zolvan::calculator
