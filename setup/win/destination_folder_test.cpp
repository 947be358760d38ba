// The program folder on a real file system: an old copy's files go through
// the held folder whatever their attributes, the user's own keep the folder,
// and what is no folder is never held.
#include "setup/win/destination_folder.h"

#include "common/win/wide.h"
#include "setup/refusal.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zolvan::setup {
namespace {

namespace fs = std::filesystem;

class DestinationFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "ZOLVAN");
    }
    void TearDown() override {
        for (const auto &entry : fs::recursive_directory_iterator(root_)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(root_);
    }

    std::string folder() const { return win::narrow((root_ / "ZOLVAN").wstring()); }
    void make(const std::string &name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const {
        const fs::path file = root_ / "ZOLVAN" / win::widen(name);
        std::ofstream(file) << name;
        ASSERT_TRUE(SetFileAttributesW(file.c_str(), attributes));
    }

    fs::path root_ = "C:\\zolvan-destination-folder-test";
};

TEST_F(DestinationFolderTest, AnOldCopysFilesGoWhateverTheirAttributes) {
    make("zolvan.exe", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    make("Help.chm", FILE_ATTRIBUTE_SYSTEM);
    make("Readme.txt");
    make("UninstallZOLVAN.exe");
    DestinationFolder old = DestinationFolder::holdForRemoval(folder());
    for (const char *name :
         {"zolvan.exe", "Help.chm", "Readme.txt", "UninstallZOLVAN.exe", "License.txt"}) {
        old.deleteFile(name); // License.txt is not there: no failure
    }
    EXPECT_EQ(old.removeIfEmpty(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root_ / "ZOLVAN"));
}

TEST_F(DestinationFolderTest, TheUsersOwnFilesKeepTheFolder) {
    make("zolvan.exe");
    make("report.txt");
    DestinationFolder old = DestinationFolder::holdForRemoval(folder());
    old.deleteFile("zolvan.exe");
    EXPECT_EQ(old.removeIfEmpty(), std::vector<std::string>{"report.txt"});
    EXPECT_TRUE(fs::exists(root_ / "ZOLVAN" / "report.txt"));
    EXPECT_FALSE(fs::exists(root_ / "ZOLVAN" / "zolvan.exe"));
}

// Held, it cannot be renamed away and another put in its place.
TEST_F(DestinationFolderTest, AHeldFolderCannotBeRenamed) {
    const DestinationFolder held = DestinationFolder::hold(folder());
    EXPECT_FALSE(MoveFileExW((root_ / "ZOLVAN").c_str(), (root_ / "elsewhere").c_str(), 0));
    EXPECT_TRUE(fs::exists(root_ / "ZOLVAN"));
}

TEST_F(DestinationFolderTest, AFileOfThatNameIsNeverHeld) {
    make("Readme.txt");
    const std::string file = folder() + "\\Readme.txt";
    for (const auto &hold : {&DestinationFolder::hold, &DestinationFolder::holdForRemoval}) {
        try {
            hold(file);
            ADD_FAILURE() << "a file was held as a folder";
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.reason(), "это файл, а не папка");
        }
    }
    EXPECT_TRUE(fs::exists(file));
}

// A folder reached through a link on C: to another drive is judged for the
// drive it really lies on, whether it is judged by its path or once held.
// The test lanes make such links (scripts/lib/wine-env.sh): under Wine a
// drive's kind is set when the prefix starts, and links are the Unix
// system's own.
TEST(DestinationFolderOnAnotherDrive, IsRefusedAsOnThatDriveTyped) {
    struct Case {
        const char *link;
        std::string reason;
    };
    const Case cases[] = {
        {"C:\\zolvan-linked-drives\\removable",
         "диск R: съемный, а программа ставится только на несъемный диск"},
        {"C:\\zolvan-linked-drives\\network",
         "это сетевой диск, а программа ставится только на диск этого компьютера"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        if (!fs::is_directory(c.link)) {
            GTEST_SKIP() << "no link " << c.link << ": the test lanes of scripts/test make it";
        }
        const fs::path folder = fs::path(c.link) / "ZOLVAN";
        fs::create_directories(folder);
        const std::string path = win::narrow(folder.wstring());
        for (const auto &judged : {+[](const std::string &p) { DestinationFolder::judge(p); },
                                   +[](const std::string &p) { DestinationFolder::hold(p); }}) {
            try {
                judged(path);
                ADD_FAILURE() << "taken as a folder on a fixed drive of this computer";
            } catch (const Refusal &refusal) {
                EXPECT_EQ(refusal.reason(), c.reason);
            }
        }
        fs::remove(folder);
    }
}

} // namespace
} // namespace zolvan::setup
