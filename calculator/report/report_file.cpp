/*
 * Builds the text of one report for report.txt and turns a list of lines into the file's bytes.
 * composeReportFile lays out 25 lines and pads each label with blanks so that its value starts at
 * kReportValueColumn. reportFileBytes then converts every line from UTF-8 to Windows-1251 and ends
 * it with CR LF. Lines are composed first and converted last, so widths are counted in characters
 * while the text is still UTF-8.
 */
#include "calculator/report/report_file.h"

#include "calculator/report/number_pattern.h"
#include "calculator/report/report_lines.h"
#include "common/encoding.h"

namespace zolvan::calculator {
namespace {

// Pads the label to kReportValueColumn - 1 characters, counted with countChars rather than bytes.
// For example, a 31-character label gets 41 - 31 = 10 blanks. A label of 41 characters or more
// gets no padding, and its value follows it directly.
std::string valueLine(std::string_view label, std::string_view value) {
    std::string line(label);
    const std::size_t width = countChars(label);
    if (width < kReportValueColumn - 1) {
        line.append(kReportValueColumn - 1 - width, ' ');
    }
    line += value;
    return line;
}

} // namespace

std::vector<std::string> composeReportFile(const ReportTexts &texts, std::string_view dateText,
                                           std::string_view timeText) {
    using namespace report_lines;
    // No blank separates the date from the time label, so the line reads "Дата: 05.03.2024Время:
    // 14:07:09".
    std::string dateLine = "Дата: ";
    dateLine += dateText;
    dateLine += "Время: ";
    dateLine += timeText;
    // The leading empty line and the trailing empty line together put two empty lines between
    // reports appended to one file.
    return {
        "",
        dateLine,
        std::string(kDashes),
        std::string(kInputTitle),
        std::string(kInputRule),
        valueLine("Напряжение сети               :", texts.mainsVoltage),
        valueLine("Выходное напряжение           :", texts.outputVoltage),
        valueLine("Максимальный сварочный ток    :", texts.maxWeldCurrent),
        valueLine("Сечение трансформатора        :", texts.coreSection),
        valueLine("Материал  I обмотки           :", texts.primaryMaterial),
        valueLine("Материал II обмотки           :", texts.secondaryMaterial),
        valueLine("Тип сердечника                :", texts.coreType),
        valueLine("Макс. индукция сердечника (Тл):", texts.maxInduction),
        "",
        std::string(kResultTitle),
        std::string(kResultRule),
        valueLine("Габаритная мощность трансформатора (вт):", texts.overallPower),
        valueLine(kRequiredPowerLabel, texts.requiredPower),
        valueLine(kPrimaryTurnsLabel, texts.primaryTurns),
        valueLine(kSecondaryTurnsLabel, texts.secondaryTurns),
        valueLine(kPrimaryWireLabel, texts.primaryWireSection),
        valueLine(kSecondaryWireLabel, texts.secondaryWireSection),
        valueLine(kPrimaryCurrentLabel, formatTwoDecimals(texts.primaryMaxCurrent)),
        std::string(kStars),
        "",
    };
}

// Each line is converted on its own, so a character that Windows-1251 cannot hold becomes '?' in
// place. CR LF follows every line, the last one included.
std::string reportFileBytes(const std::vector<std::string> &lines) {
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += utf8ToCp1251(line, '?');
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace zolvan::calculator
