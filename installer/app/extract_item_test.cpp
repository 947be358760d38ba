// The payload as the built installer carries it, and ExtractItem writing it.
#include "common/win/system_error.h"
#include "installer/app/extract_item.h"

#include "common/encoding.h"
#include "common/win/message_box.h"
#include "common/win/program_folder.h"
#include "common/win/wide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zolvan::installer {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// The path is built through a wide string, so UTF-8 names with Cyrillic characters reach the file
// system intact.
fs::path fsPath(const std::string &utf8) {
    return fs::path(win::widen(utf8));
}

Bytes readFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file yields an empty vector, which the callers then reject.
    EXPECT_TRUE(in) << path;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The programs, the library and the help file lie beside this test in bin/;
// the encoded texts in the build folder's payload/.
fs::path builtFile(setup::PayloadItem item) {
    const fs::path bin = fsPath(win::programFolder());
    // Readme and Licence come from payload/ under bin's parent; every other item comes from bin
    // itself.
    const bool text = item == setup::PayloadItem::Readme || item == setup::PayloadItem::Licence;
    return (text ? bin.parent_path() / "payload" : bin) /
           std::string(setup::bareName(setup::payloadEntry(item).fileName));
}

class BuiltInstaller : public testing::Test {
protected:
    void SetUp() override {
        const fs::path path = fsPath(win::programFolder()) / "InstallZOLVAN.exe";
        // The installer is loaded only as data and image resources, so its resources can be read
        // without running its code.
        module_ = LoadLibraryExW(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << path << ": " << win::systemErrorText(GetLastError());
    }
    void TearDown() override {
        if (module_) {
            FreeLibrary(module_);
        }
    }
    Bytes item(setup::PayloadItem item, const wchar_t *type = L"CUSTOM") {
        return loadPayloadItem(module_, item, type);
    }
    HMODULE module_ = nullptr;
};

TEST_F(BuiltInstaller, CarriesEveryItemByteForByte) {
    for (const setup::PayloadEntry &entry : setup::kPayload) {
        const Bytes expected = readFile(builtFile(entry.item));
        // This guard stops a missing built file and an empty resource from comparing equal.
        ASSERT_FALSE(expected.empty()) << builtFile(entry.item);
        EXPECT_TRUE(item(entry.item) == expected) << "item " << int(entry.item);
    }
}

TEST_F(BuiltInstaller, FindsTheTypeWhateverItsCase) {
    // The loader must find the same items under upper, lower and mixed case spellings of the type.
    for (const wchar_t *type : {L"CUSTOM", L"custom", L"Custom"}) {
        for (const setup::PayloadEntry &entry : setup::kPayload) {
            EXPECT_FALSE(item(entry.item, type).empty())
                << win::narrow(type) << " item " << int(entry.item);
        }
    }
}

// Appends each language passed in; returning TRUE keeps the enumeration going, and `found` carries
// the vector's address.
BOOL CALLBACK collectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    reinterpret_cast<std::vector<int> *>(found)->push_back(language);
    return TRUE;
}

TEST_F(BuiltInstaller, ItemsAreRussianOnly) {
    for (const setup::PayloadEntry &entry : setup::kPayload) {
        std::vector<int> languages;
        EnumResourceLanguagesW(module_, L"CUSTOM", MAKEINTRESOURCEW(int(entry.item)),
                               collectLanguage, reinterpret_cast<LONG_PTR>(&languages));
        // Exactly one language is expected, so an extra copy of an item in a second language
        // fails.
        EXPECT_EQ(languages, std::vector<int>{setup::kPayloadLanguage})
            << "item " << int(entry.item);
    }
}

// After conversion each character is one CP1251 byte, so 89 text bytes plus 3 zeros make the 92
// asserted. value() throws if the text cannot be converted.
TEST_F(BuiltInstaller, ReadmeIsOneCp1251LineAndThreeZeros) {
    const std::string text = utf8ToCp1251("Данная программа должна содержать в текущей или в "
                                          "системной папке библиотеку MSVBVM60.DLL")
                                 .value() +
                             std::string(3, '\0');
    ASSERT_EQ(text.size(), 92u);
    EXPECT_TRUE(item(setup::PayloadItem::Readme) == Bytes(text.begin(), text.end()));
}

TEST_F(BuiltInstaller, LicenceIsSevenCrLfLinesOfCp1251AndOneZero) {
    const Bytes bytes = item(setup::PayloadItem::Licence);
    ASSERT_GE(bytes.size(), 3u);
    ASSERT_EQ(bytes.back(), 0);
    // The text is the data without its final zero, and no other zero is allowed inside it.
    const std::string text(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    std::vector<std::string> lines;
    // The loop splits on CR LF. For example, "a\r\nb\r\n" gives "a" and "b", and start then equals
    // the size; a last line without CR LF hits the assert.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "the last line has no CR LF";
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 7u);
    for (const std::string &line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << cp1251ToUtf8(line);
        // Every byte a character of the code page.
        EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(line)), line) << cp1251ToUtf8(line);
    }
}

TEST_F(BuiltInstaller, MissingItemNamesItsNumberAndType) {
    try {
        // Calculator exists only under CUSTOM, so type OTHER must fail; the message carries both
        // the item's number and the type.
        item(setup::PayloadItem::Calculator, L"OTHER");
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_THAT(error.what(), HasSubstr("101"));
        EXPECT_THAT(error.what(), HasSubstr("OTHER"));
    }
}

// ExtractItem writes from this test's own payload, the same items.
class Extraction : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        // The folder is per process and has a Cyrillic name, which exercises UTF-8 path handling.
        // TearDown removes its parent, the whole per-process folder.
        folder_ = fs::path(temp) / ("payload_tests_" + std::to_string(GetCurrentProcessId())) /
                  L"Папка установки";
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_.parent_path()); }
    std::string path(const std::wstring &name) const {
        return win::narrow((folder_ / name).wstring());
    }
    fs::path folder_;
};

TEST_F(Extraction, WritesExactlyTheItemAsANewFile) {
    for (const setup::PayloadItem item :
         {setup::PayloadItem::Calculator, setup::PayloadItem::Readme,
          setup::PayloadItem::Licence}) {
        const std::string target = path(L"Элемент " + std::to_wstring(int(item)) + L".bin");
        // Only the temporary name is written: the next checks compare its bytes and find that the
        // target itself is still absent.
        ExtractItem(item, target + ".new", target, FilePlace::ProgramFolder);
        EXPECT_TRUE(readFile(fsPath(target + ".new")) == readFile(builtFile(item)))
            << "item " << int(item);
        EXPECT_FALSE(fs::exists(fsPath(target)));
    }
}

// A file already there is never written over: it may be another's.
TEST_F(Extraction, AnExistingFileIsLeftAsItIsAndTheTargetNamed) {
    const std::string target = path(L"License.txt");
    // A file already sits at the temporary name, so CREATE_NEW must refuse it.
    std::ofstream(fsPath(target + ".new"), std::ios::binary) << "not ours";
    try {
        ExtractItem(setup::PayloadItem::Licence, target + ".new", target, FilePlace::ProgramFolder);
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        // The message quotes the target, not the temporary name that actually clashed.
        EXPECT_THAT(error.what(), HasSubstr("\"" + target + "\""));
    }
    // The original eight bytes are unchanged, because creation failed before anything was written.
    EXPECT_TRUE(readFile(fsPath(target + ".new")) ==
                Bytes({'n', 'o', 't', ' ', 'o', 'u', 'r', 's'}));
}

TEST_F(Extraction, FailureNamesTheTargetAndLeavesNothing) {
    // The parent folder does not exist, so creation fails and no partial .new file may remain.
    const std::string target = path(L"нет такой папки\\License.txt");
    try {
        ExtractItem(setup::PayloadItem::Licence, target + ".new", target, FilePlace::ProgramFolder);
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_THAT(error.what(), HasSubstr(target));
    }
    EXPECT_FALSE(fs::exists(fsPath(target + ".new")));
}

} // namespace
} // namespace zolvan::installer
