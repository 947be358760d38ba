/*
 * Checks the printed report's lines against a fixed table built from the sample texts and a fixed
 * date and time. It then checks label lengths and how empty or whole-number values pass through.
 * Labels are compared as UTF-8 strings, but lengths are counted with countChars, since each
 * Cyrillic letter takes two bytes.
 */
#include "calculator/report/printed_report.h"

#include "calculator/report/report_test_texts.h"
#include "common/encoding.h"

#include <gtest/gtest.h>

namespace zolvan::calculator {
namespace {

// One expected line. The value is nullopt for lines that carry only text.
struct PrintedCase {
    const char *label;
    std::optional<std::string> value;
    bool bold;
    ValuePlace place;
};

constexpr auto C42 = ValuePlace::Column42;

// The 24 lines in order. Only the two section titles are bold, and only the required-power line
// places its value after its label. The last value line shows the sample's 23,456 rounded to
// 23,46.
const PrintedCase kExpected[] = {
    {"", std::nullopt, false, C42},
    {"Дата: 05.03.2024 Время: 14:07:09", std::nullopt, false, C42},
    {"--------------------------------", std::nullopt, false, C42},
    {"Входные данные", std::nullopt, true, C42},
    {"===================================================", std::nullopt, false, C42},
    {"Напряжение сети: ", "220", false, C42},
    {"Выходное напряжение       :", "50", false, C42},
    {"Максимальный сварочный ток:", "160", false, C42},
    {"Сечение трансформатора    :", "42", false, C42},
    {"Материал  I обмотки       :", "Медь", false, C42},
    {"Материал II обмотки       :", "Алюминий", false, C42},
    {"Тип сердечника            :", "Стержневой", false, C42},
    {"Макс. индукция сердечника (Тл): ", "1,5", false, C42},
    {"", std::nullopt, false, C42},
    {"Расчетные данные", std::nullopt, true, C42},
    {"====================================================", std::nullopt, false, C42},
    {"Габаритная мощность трансформатора( вт):", "4225", false, C42},
    {"Требуемая  мощность трансформатора (вт):", "1625", false, ValuePlace::AfterLabel},
    {"Количество витков  I обмотки   :", "237", false, C42},
    {"Количество витков II обмотки   :", "54", false, C42},
    {"Сечение провода  I обмотки(mm2):", "5,73", false, C42},
    {"Сечение провода II обмотки(mm2):", "32", false, C42},
    {"Максимальный ток I обмотки  (А):", "23,46", false, C42},
    {"****************************************************", std::nullopt, false, C42},
};

TEST(PrintedReport, ComposesTheTwentyFourLines) {
    const auto lines = composePrintedReport(sampleReportTexts(), "05.03.2024", "14:07:09");
    // The count is asserted first so that the indexed loop cannot read past either array.
    ASSERT_EQ(lines.size(), std::size(kExpected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].label, kExpected[i].label);
        EXPECT_EQ(lines[i].value, kExpected[i].value);
        EXPECT_EQ(lines[i].bold, kExpected[i].bold);
        EXPECT_EQ(lines[i].place, kExpected[i].place);
    }
}

// A label's expected length in characters, not bytes, at a 1-based line number.
struct LabelLengthCase {
    std::size_t line; // 1-based
    std::size_t chars;
};

// Names each case by its line number in failure output.
void PrintTo(const LabelLengthCase &c, std::ostream *os) {
    *os << "line " << c.line;
}

class PrintedLabelLength : public testing::TestWithParam<LabelLengthCase> {};

TEST_P(PrintedLabelLength, HasItsLength) {
    // The date and time do not reach these labels, so placeholder texts are enough.
    const auto lines = composePrintedReport(sampleReportTexts(), "d", "t");
    EXPECT_EQ(countChars(lines.at(GetParam().line - 1).label), GetParam().chars);
}

INSTANTIATE_TEST_SUITE_P(Lines, PrintedLabelLength,
                         testing::Values(LabelLengthCase{6, 17}, LabelLengthCase{7, 27},
                                         LabelLengthCase{12, 27}, LabelLengthCase{13, 32},
                                         LabelLengthCase{17, 40}, LabelLengthCase{18, 40},
                                         LabelLengthCase{19, 32}, LabelLengthCase{23, 32}));

// An empty value stays an empty string and does not become nullopt. A whole number sent through
// formatTwoDecimals gains only the comma, so "12" becomes "12,".
TEST(PrintedReport, EmptyValueLeavesTheLabelAlone) {
    ReportTexts texts = sampleReportTexts();
    texts.coreSection.clear();
    texts.primaryMaxCurrent = "12";
    const auto lines = composePrintedReport(texts, "d", "t");
    // Index 8 is the core-section line and index 22 the primary-current line.
    EXPECT_EQ(lines.at(8).value, "");
    EXPECT_EQ(lines.at(22).value, "12,");
}

} // namespace
} // namespace zolvan::calculator
