// The script's file and its spelling of paths, on real folders.
#include "uninstaller/app/console_text.h"
#include "uninstaller/app/script_file.h"

#include "common/win/code_page.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "setup/win/private_folder.h"
#include "uninstaller/core/removal_script.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zolvan::uninstaller {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, with no newline translation, so the tests compare exact CRLF
// line ends and code-page bytes.
std::string readBytes(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One line in UTF-8 and the bytes the console code page must give for it, or nullopt where the
// line must be refused rather than approximated.
struct Encoding {
    const char *utf8;
    std::optional<std::string> oem; // code page 866 under the Russian locale
};

// UTF-8 (65001), Windows' UTF-8 option, takes no conversion flags: it must
// come through all the same.
TEST(CodePage, GivesExactBytesOrNothing) {
    // A text, the target code page and the exact bytes expected; nullopt means toCodePage must
    // refuse the text instead of substituting a look-alike.
    struct Case {
        const char *utf8;
        unsigned codePage;
        std::optional<std::string> bytes;
    };
    // The last case shows that an empty text converts to empty bytes, a success, not to nullopt.
    const Case cases[] = {
        {"C:\\Мои Ω", 65001, "C:\\Мои Ω"},
        {"C:\\Мои", 866, "C:\\\x8C\xAE\xA8"},
        {"C:\\Мои", 1251, "C:\\\xCC\xEE\xE8"},
        {"C:\\café", 1252, "C:\\caf\xE9"},
        {"..\\..\\Рабочий стол", 1252, std::nullopt},
        {"C:\\café", 866, std::nullopt}, // best fit would give "cafe"
        {"", 1252, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(win::toCodePage(c.utf8, c.codePage), c.bytes) << c.utf8 << " in " << c.codePage;
    }
}

TEST(ConsoleText, KeepsWhatTheConsoleCodePageHoldsAndRefusesLookAlikes) {
    // The expected bytes below hold only for code page 866, so the test stops here rather than
    // report false failures under another locale.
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

// Each test gets its own folder under the temporary folder, named after the test, emptied first
// and removed after, so a crashed earlier run cannot change what entries() counts.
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

    // The direct entries of the test's folder; the tests count them to show that nothing was left
    // behind.
    std::vector<fs::path> entries() const {
        return {fs::directory_iterator(parent_), fs::directory_iterator()};
    }

    fs::path parent_;
};

// The head lines begin() writes; finish() appends its lines after them.
const std::vector<std::string> kHead = {"@echo off", "cd /d \"C:\\windows\\system32\""};

TEST_F(ScriptFileTest, WritesANewFileInAFreshFolderOpenToNoOneElseUntilFinished) {
    // A planted script beside it is neither extended nor replaced.
    std::ofstream(parent_ / uninstaller::kScriptFileName, std::ios::binary) << "planted\r\n";
    ScriptFile script;
    const std::string folder = script.begin(parentDir(), kHead);
    // Under another name until it is started.
    const fs::path file = parent_ / folder / uninstaller::kUnstartedScriptFileName;
    // Even a reader offering every share mode is refused with a sharing violation: begin() holds
    // the file exclusively until finish().
    const HANDLE other = CreateFileW(file.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(other, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));

    // The first line must come out in the OEM code page, and every line, head lines first, must
    // end with CRLF.
    script.finish({"cd /d \"C:\\Мои\"", "rd x"});
    EXPECT_EQ(readBytes(file), "@echo off\r\ncd /d \"C:\\windows\\system32\"\r\n"
                               "cd /d \"C:\\\x8C\xAE\xA8\"\r\nrd x\r\n");
    // The file planted under the started name keeps its bytes: the script is written only in its
    // own new folder.
    EXPECT_EQ(readBytes(parent_ / uninstaller::kScriptFileName), "planted\r\n");

    // A second begin() while the first folder exists must make another folder and must not sweep
    // away the first, whose script is finished but not started.
    ScriptFile second;
    EXPECT_NE(second.begin(parentDir(), kHead), folder);
    EXPECT_TRUE(fs::exists(file)) << "a script in use was taken for a stale one";
}

// What an uninstaller ended by force left, a script that never started, goes
// with the next run; a script started, another's folder or one still in use
// stays.
TEST_F(ScriptFileTest, AnEarlierRunsUnstartedScriptGoesWithTheNextRun) {
    // Makes a kept private folder holding one file of the given name, or none for nullptr, as an
    // earlier run would have left it.
    const auto made = [&](const char *file) {
        setup::PrivateFolder folder(parentDir());
        if (file) {
            folder.createFile(file);
        }
        folder.keep();
        return parent_ / folder.name();
    };
    const fs::path unstarted = made(uninstaller::kUnstartedScriptFileName);
    const fs::path empty = made(nullptr);
    const fs::path started = made(uninstaller::kScriptFileName);
    const fs::path library = made("VB5StKit.dll");
    // Not kept and still held open, so the sweep cannot open this folder and must leave it.
    setup::PrivateFolder inUse(parentDir());
    // Not made through PrivateFolder; it holds an unstarted script's name, yet the sweep must not
    // take it.
    const fs::path other = parent_ / "zolvan-other";
    fs::create_directories(other);
    std::ofstream(other / uninstaller::kUnstartedScriptFileName) << "not ours";

    ScriptFile script;
    const std::string folder = script.begin(parentDir(), kHead);
    EXPECT_FALSE(fs::exists(unstarted));
    EXPECT_FALSE(fs::exists(empty));
    for (const fs::path &kept :
         {started, library, parent_ / inUse.name(), other, parent_ / folder}) {
        EXPECT_TRUE(fs::exists(kept)) << kept;
    }
}

TEST_F(ScriptFileTest, RemovesWhatItMadeWhenALineCannotBeWritten) {
    ScriptFile script;
    script.begin(parentDir(), kHead);
    try {
        // The console code page cannot hold this path, so finish() throws; the message must name
        // the path, and begin()'s folder must be gone.
        script.finish({"del \"C:\\café\""});
        ADD_FAILURE() << "a line the console cannot hold was written";
    } catch (const win::Failure &failure) {
        EXPECT_NE(std::string(failure.what()).find("C:\\café"), std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(entries().size(), 0u);
}

TEST_F(ScriptFileTest, AnUnfinishedScriptIsRemoved) {
    {
        ScriptFile script;
        script.begin(parentDir(), kHead);
        // begin() alone leaves exactly one entry, its private folder; the destructor of an
        // unfinished ScriptFile then removes it.
        ASSERT_EQ(entries().size(), 1u);
    }
    EXPECT_EQ(entries().size(), 0u);
}

TEST_F(ScriptFileTest, APathTheConsoleCannotHoldIsSpelledShort) {
    // The console code page has no place for "é", so this folder's long name cannot be written in
    // a script.
    const fs::path folder = parent_ / L"café";
    fs::create_directories(folder);
    const std::string path = win::narrow(folder.wstring());

    const std::optional<std::string> spelled = spellForConsole(path);
    ASSERT_TRUE(spelled);
    // The spelling given must itself convert to the console code page.
    EXPECT_TRUE(toConsoleCodePage(*spelled)) << *spelled;
    // The short form names the same folder.
    wchar_t longForm[MAX_PATH] = {};
    // Expanding the spelling back must give this very folder, not a look-alike.
    ASSERT_NE(GetLongPathNameW(win::widen(*spelled).c_str(), longForm, MAX_PATH), 0u);
    EXPECT_EQ(fs::path(longForm), folder);

    const std::string plain = "C:\\Program Files\\Мои & 100% сварка";
    // A path the console code page holds comes back unchanged, even with "&" and "%".
    EXPECT_EQ(spellForConsole(plain), plain);
    // A missing path gives nullopt: there is no folder there to spell another way.
    EXPECT_EQ(spellForConsole(path + "\\missing-é"), std::nullopt);
}

} // namespace
} // namespace zolvan::uninstaller
