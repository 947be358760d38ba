#include "calculator/report/win/report_file_writer.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "calculator/report/report_file.h"
#include "win/wide.h"

namespace zolvan::win {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const std::vector<std::string> kReport = {"", "Дата: 05.03.2024Время: 14:07:09", "ток: 23,46", ""};

std::string readBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ReportFileWriter : public testing::Test {
protected:
    void SetUp() override {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / (std::string("zolvan-report-") + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "report.txt";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path() const { return narrow(file_.wstring()); }
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    fs::path folder_;
    fs::path file_;
};

TEST_F(ReportFileWriter, AppendCreatesTheFileThenAddsAfterIt) {
    ASSERT_EQ(writeReportFile(path(), kReport, WriteMode::Append), std::nullopt);
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport));
    ASSERT_EQ(writeReportFile(path(), kReport, WriteMode::Append), std::nullopt);
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport) + reportFileBytes(kReport));
}

TEST_F(ReportFileWriter, TwoFullReportsAppendedGiveFiftyCp1251Lines) {
    const auto lines = composeReportFile(ReportTexts{}, "05.03.2024", "14:07:09");
    ASSERT_EQ(writeReportFile(path(), lines, WriteMode::Append), std::nullopt);
    ASSERT_EQ(writeReportFile(path(), lines, WriteMode::Append), std::nullopt);
    const std::string bytes = readBytes(file_);
    std::size_t crlf = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2)) {
        ++crlf;
    }
    EXPECT_EQ(crlf, 50u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_THAT(bytes,
                HasSubstr("\r\n\xc4\xe0\xf2\xe0: 05.03.2024\xc2\xf0\xe5\xec\xff: 14:07:09\r\n"));
    EXPECT_THAT(bytes, HasSubstr("*\r\n\r\n\r\n\xc4\xe0\xf2\xe0: "));
}

TEST_F(ReportFileWriter, ReplaceLeavesOneReportAndNoTemporaryFile) {
    writeBytes(file_, "old content that is longer than the new one\r\n\r\n\r\n\r\n\r\n");
    ASSERT_EQ(writeReportFile(path(), kReport, WriteMode::Replace), std::nullopt);
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport));
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ReportFileWriter, ReplaceCreatesAMissingFile) {
    ASSERT_EQ(writeReportFile(path(), kReport, WriteMode::Replace), std::nullopt);
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport));
}

// Another program holds the file open without sharing: nothing changes and
// the message names the file.
TEST_F(ReportFileWriter, LockedFileKeepsItsContent) {
    const std::string old = "old report\r\n";
    writeBytes(file_, old);
    HANDLE lock = CreateFileW(file_.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    for (const WriteMode mode : {WriteMode::Append, WriteMode::Replace}) {
        const auto error = writeReportFile(path(), kReport, mode);
        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, HasSubstr(path()));
        EXPECT_THAT(*error, HasSubstr("Не удалось записать отчет в файл"));
    }
    CloseHandle(lock);
    EXPECT_EQ(readBytes(file_), old);
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ReportFileWriter, MissingFolderIsReported) {
    const std::string missing = narrow((folder_ / "нет" / "report.txt").wstring());
    for (const WriteMode mode : {WriteMode::Append, WriteMode::Replace}) {
        const auto error = writeReportFile(missing, kReport, mode);
        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, HasSubstr(missing));
    }
    EXPECT_EQ(filesInFolder(), 0u);
}

} // namespace
} // namespace zolvan::win
