/*
 * Tests writeReport in a fresh folder under the system temp directory for each test. SetUp clears
 * and remakes the folder and TearDown removes it. Expected bytes always come from reportFileBytes
 * of the same lines, so the tests check where and how the writer puts the bytes, not the encoding.
 * They cover four cases: append creating and then growing the file, replace leaving exactly one
 * file, a locked file or a missing folder failing with nothing changed, and the move into a
 * Documents folder, which happens only when the open itself is refused.
 */
#include "calculator/report/win/report_file_writer.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "calculator/report/report_file.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

namespace zolvan::calculator {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Empty lines at both ends send blank lines through the writer along with text.
const std::vector<std::string> kReport = {"", "Дата: 05.03.2024Время: 14:07:09", "ток: 23,46", ""};

// Binary mode keeps CR LF pairs as they are on disk; a file that cannot be opened reads as an
// empty string.
std::string readBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes the bytes unchanged, so a test can plant an exact earlier file.
void writeBytes(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own folder, so tests share no files.
class ReportFileWriter : public testing::Test {
protected:
    void SetUp() override {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the test, and remove_all first clears anything a broken
        // earlier run of the same test left.
        folder_ = fs::temp_directory_path() / (std::string("zolvan-report-") + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "report.txt";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The file's path narrowed the same way writeReport's messages name it, so paths with
    // non-ASCII characters compare equal.
    std::string path() const { return win::narrow(file_.wstring()); }
    // Into the test's folder, with no Documents folder to turn to.
    void write(const std::vector<std::string> &lines, WriteMode mode) const {
        // An empty Documents folder makes a refused write throw instead of moving the report
        // elsewhere.
        writeReport(win::narrow(folder_.wstring()), "", lines, mode);
    }
    // Counts the folder's entries to prove that no temporary file, report or extra folder was left
    // behind.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    fs::path folder_;
    fs::path file_;
};

// After the second append the file must hold two copies, which shows append writes after the last
// byte and does not replace.
TEST_F(ReportFileWriter, AppendCreatesTheFileThenAddsAfterIt) {
    write(kReport, WriteMode::Append);
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport));
    write(kReport, WriteMode::Append);
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport) + reportFileBytes(kReport));
}

TEST_F(ReportFileWriter, TwoFullReportsAppendedGiveFiftyCp1251Lines) {
    // Default texts give a full report with every label.
    const auto lines = composeReportFile(ReportTexts{}, "05.03.2024", "14:07:09");
    write(lines, WriteMode::Append);
    write(lines, WriteMode::Append);
    const std::string bytes = readBytes(file_);
    std::size_t crlf = 0;
    // Counts CR LF pairs that do not overlap, resuming two bytes past each one found.
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2)) {
        ++crlf;
    }
    // Two identical reports give 50 line ends, 25 for each report.
    EXPECT_EQ(crlf, 50u);
    // The file must end on a line end, so a third append starts on a fresh line.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // The line with the given date and time strings must appear in single-byte form between two
    // line ends.
    EXPECT_THAT(bytes,
                HasSubstr("\r\n\xc4\xe0\xf2\xe0: 05.03.2024\xc2\xf0\xe5\xec\xff: 14:07:09\r\n"));
    // Where the reports meet, the first ends on a line ending in "*", and two empty lines come
    // before the second report's line with the same start.
    EXPECT_THAT(bytes, HasSubstr("*\r\n\r\n\r\n\xc4\xe0\xf2\xe0: "));
}

TEST_F(ReportFileWriter, ReplaceLeavesOneReportAndNoTemporaryFile) {
    // The old content is longer than the new, so the test proves replace leaves no tail of the
    // earlier file.
    writeBytes(file_, "old content that is longer than the new one\r\n\r\n\r\n\r\n\r\n");
    write(kReport, WriteMode::Replace);
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport));
    // One file means the temporary file was moved over the report and not left beside it.
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ReportFileWriter, ReplaceCreatesAMissingFile) {
    write(kReport, WriteMode::Replace);
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport));
}

// Another program holds the file open without sharing: nothing changes and
// the message names the file.
TEST_F(ReportFileWriter, LockedFileKeepsItsContent) {
    const std::string old = "old report\r\n";
    writeBytes(file_, old);
    // Share mode 0 makes append's open fail with a sharing error, and makes replace's move over
    // the open file fail.
    HANDLE lock = CreateFileW(file_.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // Both modes must fail, and the message must begin with the writer's text followed by the
    // quoted program file.
    for (const WriteMode mode : {WriteMode::Append, WriteMode::Replace}) {
        EXPECT_THAT([&] { write(kReport, mode); },
                    testing::ThrowsMessage<win::Failure>(testing::StartsWith(
                        "Не удалось записать отчет в файл \"" + path() + "\": ")));
    }
    // The lock is released before reading, or readBytes could not open the file.
    CloseHandle(lock);
    EXPECT_EQ(readBytes(file_), old);
    // Still one file: replace deleted its temporary file after the move failed.
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ReportFileWriter, MissingFolderIsReported) {
    // The message must name the report inside the missing folder, not just the folder.
    const std::string missing = win::narrow((folder_ / "нет" / "report.txt").wstring());
    // Append fails when it opens the file, and replace fails when it makes its temporary file.
    // Neither error is a refusal, and with no Documents folder both throw anyway.
    for (const WriteMode mode : {WriteMode::Append, WriteMode::Replace}) {
        EXPECT_THAT(
            [&] { writeReport(win::narrow((folder_ / "нет").wstring()), "", kReport, mode); },
            testing::ThrowsMessage<win::Failure>(HasSubstr(missing)));
    }
    // Zero entries: the missing folder was not created.
    EXPECT_EQ(filesInFolder(), 0u);
}

// Under Wine as root no folder's rights refuse a write, but Linux's /sys
// refuses to make a file even to root, as Program Files refuses a standard
// user; and a folder named report.txt refuses to be opened for appending.
TEST_F(ReportFileWriter, RefusedProgramFolderSendsTheReportToTheUsersDocuments) {
    // This case needs the path to exist; the assertion stops the test with the path shown when it
    // does not.
    const std::string sys = "Z:\\sys";
    ASSERT_NE(GetFileAttributesW(win::widen(sys).c_str()), INVALID_FILE_ATTRIBUTES) << sys;
    // A folder named report.txt makes append's open of the program file fail with access denied,
    // which counts as a refusal.
    fs::create_directory(file_);
    // Each case runs its modes in order against one Documents folder.
    const struct {
        std::string programFolder;
        std::vector<WriteMode> modes;
    } refusing[] = {
        {sys, {WriteMode::Append, WriteMode::Append, WriteMode::Replace}},
        {win::narrow(folder_.wstring()), {WriteMode::Append, WriteMode::Append}},
    };
    for (const auto &[programFolder, modes] : refusing) {
        SCOPED_TRACE(programFolder);
        // Documents is made afresh for each case, so the expected bytes count only that case's
        // writes.
        const fs::path documents = folder_ / L"Документы";
        fs::remove_all(documents);
        fs::create_directory(documents);
        const fs::path userFile = documents / "ZOLVAN" / "report.txt";
        for (const WriteMode mode : modes) {
            const ReportWritten written =
                writeReport(programFolder, win::narrow(documents.wstring()), kReport, mode);
            // Every write must say it went to the user's folder and give that file's path.
            EXPECT_TRUE(written.inUserFolder);
            EXPECT_EQ(written.path, win::narrow(userFile.wstring()));
        }
        // Appended twice, then replaced where the mode came: byte for byte.
        const std::string once = reportFileBytes(kReport);
        // Worked case: append, append, replace leaves one report; append, append leaves two.
        EXPECT_EQ(readBytes(userFile), modes.size() == 3 ? once : once + once);
    }
    // Only the report.txt folder and the Documents folder may remain here.
    EXPECT_EQ(filesInFolder(), 2u) << "a temporary file left in the program folder";
}

TEST_F(ReportFileWriter, WritableProgramFolderKeepsTheReportAndOtherFailuresAreShown) {
    const fs::path documents = folder_ / "docs";
    fs::create_directory(documents);
    // With a writable program folder, a given Documents folder is not used.
    const ReportWritten written =
        writeReport(win::narrow(folder_.wstring()), win::narrow(documents.wstring()), kReport,
                    WriteMode::Append);
    EXPECT_FALSE(written.inUserFolder);
    EXPECT_EQ(written.path, path());
    EXPECT_EQ(readBytes(file_), reportFileBytes(kReport));

    // A file another program holds is not a folder the user may not write.
    HANDLE lock = CreateFileW(file_.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_THAT(
        [&] {
            writeReport(win::narrow(folder_.wstring()), win::narrow(documents.wstring()), kReport,
                        WriteMode::Append);
        },
        testing::ThrowsMessage<win::Failure>(HasSubstr(path())));
    CloseHandle(lock);
    // The ZOLVAN folder was never made: a failure that is not a refusal throws before
    // makeUserFolder.
    EXPECT_FALSE(fs::exists(documents / "ZOLVAN"));
}

TEST_F(ReportFileWriter, RefusedWithoutADocumentsFolderNamesTheProgramFile) {
    // The open is refused, but with no Documents folder the failure must still name the program
    // file.
    fs::create_directory(file_);
    EXPECT_THAT([&] { write(kReport, WriteMode::Append); },
                testing::ThrowsMessage<win::Failure>(HasSubstr(path())));
}

} // namespace
} // namespace zolvan::calculator
