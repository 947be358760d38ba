/*
 * Checks the lines of report.txt and their bytes: the full 25-line layout for the sample texts,
 * and that every value starts in column 42 whatever the label's length. It also checks how empty,
 * padded and non-numeric values are written, how two appended reports join, and the Windows-1251
 * conversion with CR LF. Columns are checked on UTF-32 text, so that one character is one element.
 */
#include "calculator/report/report_file.h"

#include "calculator/report/report_test_texts.h"
#include "common/encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zolvan::calculator {
namespace {

using testing::ElementsAre;

// A fixed date and time keep the date line predictable.
std::vector<std::string> sampleReport() {
    return composeReportFile(sampleReportTexts(), "05.03.2024", "14:07:09");
}

// The expected lines spell out the padding. The primary current 23,456 appears as 23,46, while
// values such as 1,5 and 5,73 are written as given.
TEST(ReportFile, ComposesTheTwentyFiveLines) {
    EXPECT_THAT(sampleReport(),
                ElementsAre("", "Дата: 05.03.2024Время: 14:07:09",
                            "--------------------------------", "Входные данные",
                            "===================================================",
                            "Напряжение сети               :          220",
                            "Выходное напряжение           :          50",
                            "Максимальный сварочный ток    :          160",
                            "Сечение трансформатора        :          42",
                            "Материал  I обмотки           :          Медь",
                            "Материал II обмотки           :          Алюминий",
                            "Тип сердечника                :          Стержневой",
                            "Макс. индукция сердечника (Тл):          1,5", "", "Расчетные данные",
                            "====================================================",
                            "Габаритная мощность трансформатора (вт): 4225",
                            "Требуемая  мощность трансформатора (вт): 1625",
                            "Количество витков  I обмотки   :         237",
                            "Количество витков II обмотки   :         54",
                            "Сечение провода  I обмотки(mm2):         5,73",
                            "Сечение провода II обмотки(mm2):         32",
                            "Максимальный ток I обмотки  (А):         23,46",
                            "****************************************************", ""));
}

// One value line: the label's length in characters up to its colon, the number of blanks that must
// bring it to 41 characters, and the value expected from column 42.
struct ValueLineCase {
    std::size_t line; // 1-based
    std::size_t labelChars;
    std::size_t spaces; // between the label's colon and the value
    const char *value;
};

// Names each case by its line number in failure output.
void PrintTo(const ValueLineCase &c, std::ostream *os) {
    *os << "line " << c.line;
}

class ReportFileValueLine : public testing::TestWithParam<ValueLineCase> {};

// The value starts in column 42 whatever the label's length.
TEST_P(ReportFileValueLine, PutsTheValueInColumn42) {
    const ValueLineCase &c = GetParam();
    // Converted to UTF-32 so that indexes count characters rather than the two UTF-8 bytes of each
    // Cyrillic letter.
    const std::u32string line = utf8ToUtf32(sampleReport().at(c.line - 1));
    // Guards the indexing below. Even an empty value leaves 41 padded characters.
    ASSERT_GE(line.size(), kReportValueColumn - 1);
    EXPECT_EQ(line[c.labelChars - 1], U':');
    EXPECT_EQ(line.substr(c.labelChars, c.spaces), std::u32string(c.spaces, U' '));
    // Each case must add up to 41: for example 31 + 10, 32 + 9 and 40 + 1.
    EXPECT_EQ(c.labelChars + c.spaces, kReportValueColumn - 1);
    // Everything from index 41, the 42nd character, is the value.
    EXPECT_EQ(utf32ToUtf8(line.substr(kReportValueColumn - 1)), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReportFileValueLine,
    testing::Values(ValueLineCase{6, 31, 10, "220"}, ValueLineCase{7, 31, 10, "50"},
                    ValueLineCase{8, 31, 10, "160"}, ValueLineCase{9, 31, 10, "42"},
                    ValueLineCase{10, 31, 10, "Медь"}, ValueLineCase{11, 31, 10, "Алюминий"},
                    ValueLineCase{12, 31, 10, "Стержневой"}, ValueLineCase{13, 31, 10, "1,5"},
                    ValueLineCase{17, 40, 1, "4225"}, ValueLineCase{18, 40, 1, "1625"},
                    ValueLineCase{19, 32, 9, "237"}, ValueLineCase{20, 32, 9, "54"},
                    ValueLineCase{21, 32, 9, "5,73"}, ValueLineCase{22, 32, 9, "32"},
                    ValueLineCase{23, 32, 9, "23,46"}));

// Padding is added even for an empty value, so the line keeps its trailing blanks. The empty
// current also passes through formatTwoDecimals unchanged, since empty text is not a number.
TEST(ReportFile, EmptyValueKeepsThePaddingSpaces) {
    ReportTexts texts = sampleReportTexts();
    texts.mainsVoltage.clear();
    texts.primaryMaxCurrent.clear();
    const auto lines = composeReportFile(texts, "d", "t");
    EXPECT_EQ(lines.at(5), "Напряжение сети               :          ");
    EXPECT_EQ(lines.at(22), "Максимальный ток I обмотки  (А):         ");
}

// Other values are copied as they stand, blanks included. Only the current is formatted, and a
// text that is not a number, such as "нет", is left as it is.
TEST(ReportFile, ValuesAreWrittenAsShownExceptTheCurrent) {
    ReportTexts texts = sampleReportTexts();
    texts.overallPower = " 12,50 ";
    texts.primaryMaxCurrent = "нет";
    const auto lines = composeReportFile(texts, "d", "t");
    // The 40-character label gets one padding blank, followed by the value's own leading blank.
    EXPECT_EQ(lines.at(16), "Габаритная мощность трансформатора (вт):  12,50 ");
    EXPECT_EQ(lines.at(22), "Максимальный ток I обмотки  (А):         нет");
}

// Two appended reports: the asterisks, two empty lines, then the next date line.
TEST(ReportFile, TwoReportsAreSeparatedByTwoEmptyLines) {
    // Indexes 23 to 26 are the first report's stars, its trailing empty line, the second report's
    // leading empty line, and the second date line.
    std::vector<std::string> file = sampleReport();
    const auto second = sampleReport();
    file.insert(file.end(), second.begin(), second.end());
    ASSERT_EQ(file.size(), 50u);
    EXPECT_THAT(std::vector<std::string>(file.begin() + 23, file.begin() + 27),
                ElementsAre("****************************************************", "", "",
                            "Дата: 05.03.2024Время: 14:07:09"));
}

// Each Cyrillic letter and the euro sign become one byte. A character the code page lacks, or a
// byte that is not valid UTF-8, becomes a single '?'.
TEST(ReportFile, BytesAreCp1251WithCrLf) {
    EXPECT_EQ(reportFileBytes({"", "Дата: 1", "ab"}), "\r\n\xc4\xe0\xf2\xe0: 1\r\nab\r\n");
    EXPECT_EQ(reportFileBytes({"Ж€€語"}), "\xc6\x88\x88?\r\n");
    EXPECT_EQ(reportFileBytes({"x\xff"}), "x?\r\n"); // invalid UTF-8
}

} // namespace
} // namespace zolvan::calculator
