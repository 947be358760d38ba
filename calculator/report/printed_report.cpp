/*
 * Builds the printed report as labelled lines for a printer to render, each with its label, an
 * optional value, a bold flag and the place where its value starts. The rules, titles and result
 * labels come from report_lines, while the input labels and the overall-power label are spelled
 * here with their own spacing. Only the primary current is reformatted, through formatTwoDecimals;
 * every other value is passed on as the window shows it.
 */
#include "calculator/report/printed_report.h"

#include "calculator/report/number_pattern.h"
#include "calculator/report/report_lines.h"

namespace zolvan::calculator {
namespace {

// A line with no value. Only the two section titles set bold.
PrintedLine text(std::string_view label, bool bold = false) {
    return {std::string(label), std::nullopt, bold, ValuePlace::Column42};
}

// A labelled value line. The value is kept even when it is empty, so the line still carries a
// value rather than nullopt.
PrintedLine value(std::string_view label, const std::string &value,
                  ValuePlace place = ValuePlace::Column42) {
    return {std::string(label), value, false, place};
}

} // namespace

std::vector<PrintedLine> composePrintedReport(const ReportTexts &texts, std::string_view dateText,
                                              std::string_view timeText) {
    using namespace report_lines;
    // A blank comes before the time label here, while the report file's date line joins the two
    // without one.
    std::string dateLine = "Дата: ";
    dateLine += dateText;
    dateLine += " Время: ";
    dateLine += timeText;
    return {
        text(""),
        text(dateLine),
        text(kDashes),
        text(kInputTitle, true),
        text(kInputRule),
        value("Напряжение сети: ", texts.mainsVoltage),
        value("Выходное напряжение       :", texts.outputVoltage),
        value("Максимальный сварочный ток:", texts.maxWeldCurrent),
        value("Сечение трансформатора    :", texts.coreSection),
        value("Материал  I обмотки       :", texts.primaryMaterial),
        value("Материал II обмотки       :", texts.secondaryMaterial),
        value("Тип сердечника            :", texts.coreType),
        value("Макс. индукция сердечника (Тл): ", texts.maxInduction),
        text(""),
        text(kResultTitle, true),
        text(kResultRule),
        value("Габаритная мощность трансформатора( вт):", texts.overallPower),
        value(kRequiredPowerLabel, texts.requiredPower, ValuePlace::AfterLabel),
        value(kPrimaryTurnsLabel, texts.primaryTurns),
        value(kSecondaryTurnsLabel, texts.secondaryTurns),
        value(kPrimaryWireLabel, texts.primaryWireSection),
        value(kSecondaryWireLabel, texts.secondaryWireSection),
        value(kPrimaryCurrentLabel, formatTwoDecimals(texts.primaryMaxCurrent)),
        text(kStars),
    };
}

} // namespace zolvan::calculator
