// The script's file and its spelling of paths, on real folders.
#include "uninstaller/app/console_text.h"
#include "uninstaller/app/script_file.h"

#include "common/win/wide.h"
#include "uninstaller/core/removal_script.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zolvan::uninstaller {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Encoding {
    const char *utf8;
    std::optional<std::string> oem; // code page 866 under the Russian locale
};

TEST(ConsoleText, KeepsWhatTheConsoleCodePageHoldsAndRefusesLookAlikes) {
    ASSERT_EQ(GetOEMCP(), 866u) << "the tests run under the Russian locale";
    const Encoding cases[] = {
        {"@echo off", "@echo off"},
        {"C:\\Program Files\\Мои & 100% сварка",
         "C:\\Program Files\\\x8C\xAE\xA8 & 100% \xE1\xA2\xA0\xE0\xAA\xA0"},
        {"", ""},
        // Best fit would write "cafe": another folder.
        {"C:\\café", std::nullopt},
        {"C:\\日本", std::nullopt},
    };
    for (const Encoding &c : cases) {
        EXPECT_EQ(toConsoleCodePage(c.utf8), c.oem) << c.utf8;
    }
}

class ScriptFileTest : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        parent_ = fs::path(temp) / ("zolvan-script-file-" + name);
        fs::remove_all(parent_);
        fs::create_directories(parent_);
    }
    void TearDown() override { fs::remove_all(parent_); }

    // With the trailing "\" that the system's temporary folder has.
    std::string parentDir() const { return win::narrow(parent_.wstring()) + "\\"; }

    std::vector<fs::path> entries() const {
        return {fs::directory_iterator(parent_), fs::directory_iterator()};
    }

    fs::path parent_;
};

TEST_F(ScriptFileTest, WritesANewFileInAFreshPrivateFolder) {
    // A planted script beside it is neither extended nor replaced.
    std::ofstream(parent_ / kScriptFileName, std::ios::binary) << "planted\r\n";
    ScriptFile script;
    const ScriptFolder folder = script.begin(parentDir(), kScriptFirstLine);
    ASSERT_TRUE(folder.name) << folder.failure;
    const fs::path file = parent_ / *folder.name / kScriptFileName;
    EXPECT_EQ(readBytes(file), "@echo off\r\n");

    EXPECT_EQ(script.finish({"cd /d \"C:\\Мои\"", "rd x"}), std::nullopt);
    EXPECT_EQ(readBytes(file), "@echo off\r\ncd /d \"C:\\\x8C\xAE\xA8\"\r\nrd x\r\n");
    EXPECT_EQ(readBytes(parent_ / kScriptFileName), "planted\r\n");

    ScriptFile second;
    const ScriptFolder other = second.begin(parentDir(), kScriptFirstLine);
    ASSERT_TRUE(other.name) << other.failure;
    EXPECT_NE(*other.name, *folder.name);
}

TEST_F(ScriptFileTest, RemovesWhatItMadeWhenALineCannotBeWritten) {
    ScriptFile script;
    ASSERT_TRUE(script.begin(parentDir(), kScriptFirstLine).name);
    const std::optional<std::string> failure = script.finish({"del \"C:\\café\""});
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("C:\\café"), std::string::npos) << *failure;
    EXPECT_EQ(entries().size(), 0u);
}

TEST_F(ScriptFileTest, AnUnfinishedScriptIsRemoved) {
    {
        ScriptFile script;
        ASSERT_TRUE(script.begin(parentDir(), kScriptFirstLine).name);
        ASSERT_EQ(entries().size(), 1u);
    }
    EXPECT_EQ(entries().size(), 0u);
}

TEST_F(ScriptFileTest, AMissingFolderGivesTheSystemsReason) {
    ScriptFile script;
    const ScriptFolder folder = script.begin(parentDir() + "missing\\", kScriptFirstLine);
    EXPECT_FALSE(folder.name);
    EXPECT_EQ(folder.failure.rfind("папка zolvan", 0), 0u) << folder.failure;
    EXPECT_NE(folder.failure.find(" не создана: "), std::string::npos) << folder.failure;
    EXPECT_EQ(entries().size(), 0u);
}

TEST_F(ScriptFileTest, APathTheConsoleCannotHoldIsSpelledShort) {
    const fs::path folder = parent_ / L"café";
    fs::create_directories(folder);
    const std::string path = win::narrow(folder.wstring());

    const std::optional<std::string> spelled = spellForConsole(path);
    ASSERT_TRUE(spelled);
    EXPECT_TRUE(toConsoleCodePage(*spelled)) << *spelled;
    // The short form names the same folder.
    wchar_t longForm[MAX_PATH] = {};
    ASSERT_NE(GetLongPathNameW(win::widen(*spelled).c_str(), longForm, MAX_PATH), 0u);
    EXPECT_EQ(fs::path(longForm), folder);

    const std::string plain = "C:\\Program Files\\Мои & 100% сварка";
    EXPECT_EQ(spellForConsole(plain), plain);
    EXPECT_EQ(spellForConsole(path + "\\missing-é"), std::nullopt);
}

} // namespace
} // namespace zolvan::uninstaller
