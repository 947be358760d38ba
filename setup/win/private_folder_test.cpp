// The private folder on a real file system: who may use it, that it cannot
// be swapped while in use, and that it goes with what was made in it.
#include "setup/win/private_folder.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace zolvan::setup {
namespace {

namespace fs = std::filesystem;

// Returns the SID in "S-1-…" text form. The buffer is owned and freed by LocalMemory. When
// conversion fails it gives "?", which matches none of the expected SIDs, so the test fails
// instead of skipping that entry.
std::string sidText(PSID sid) {
    win::LocalMemory<wchar_t *> text;
    return ConvertSidToStringSidW(sid, text.put()) ? win::narrow(text.get()) : "?";
}

// The SIDs the folder's DACL lets in, and its owner.
std::pair<std::vector<std::string>, std::string> whoMayUse(const std::string &path) {
    // owner and dacl point into the descriptor's memory and are valid only while `descriptor`
    // lives, which is why every SID is turned into text before returning.
    PSID owner = nullptr;
    PACL dacl = nullptr;
    win::LocalMemory<PSECURITY_DESCRIPTOR> descriptor;
    EXPECT_EQ(GetNamedSecurityInfoW(win::widen(path).c_str(), SE_FILE_OBJECT,
                                    OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                    nullptr, &dacl, nullptr, descriptor.put()),
              DWORD(ERROR_SUCCESS));
    std::vector<std::string> sids;
    // With a null DACL the loop does not run and the list stays empty, which the test reports as a
    // failure. Only access-allowed entries are gathered, because a deny entry lets no one in.
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void *ace = nullptr;
        if (GetAce(dacl, i, &ace) &&
            static_cast<ACE_HEADER *>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            // The SID is stored inline in the ACE from SidStart onward, so that field's address is
            // the SID itself.
            sids.push_back(sidText(&static_cast<ACCESS_ALLOWED_ACE *>(ace)->SidStart));
        }
    }
    return {sids, owner ? sidText(owner) : ""};
}

class PrivateFolderTest : public ::testing::Test {
protected:
    // Each test gets an empty parent folder under the user's temp folder. It is wiped first so
    // that anything left by an earlier run cannot count in entries().
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        parent_ = fs::path(temp) / "zolvan-private-folder-test";
        fs::remove_all(parent_);
        fs::create_directories(parent_);
    }
    void TearDown() override { fs::remove_all(parent_); }

    // The parent is handed over with a trailing backslash, while path() is compared with
    // parent_/name, so the folder must join the two with no doubled separator.
    std::string parentDir() const { return win::narrow(parent_.wstring()) + "\\"; }
    // Counts what is left in the parent folder; zero after a PrivateFolder goes shows that nothing
    // of it stayed behind.
    std::size_t entries() const {
        return std::distance(fs::directory_iterator(parent_), fs::directory_iterator());
    }

    fs::path parent_;
};

TEST_F(PrivateFolderTest, OnlySystemAndAdministratorsMayUseIt) {
    const PrivateFolder folder(parentDir());
    EXPECT_EQ(folder.name().rfind("zolvan", 0), 0u) << folder.name();
    // The 18 characters are the 6 of "zolvan" plus 12 more.
    EXPECT_EQ(folder.name().size(), 18u);
    EXPECT_EQ(folder.path(), win::narrow((parent_ / folder.name()).wstring()));
    const auto [sids, owner] = whoMayUse(folder.path());
    EXPECT_FALSE(sids.empty());
    for (const std::string &sid : sids) {
        // Wine keeps no DACL of its own: it shows the one user, who owns
        // every file, beside SYSTEM.
        EXPECT_TRUE(sid == "S-1-5-18" || sid == "S-1-5-32-544" || sid == owner)
            << sid << " may use " << folder.path();
    }
    // The temporary is made while `folder` still exists and is removed at the end of the
    // statement.
    EXPECT_NE(PrivateFolder(parentDir()).name(), folder.name());
}

TEST_F(PrivateFolderTest, CannotBeSwappedWhileInUseAndGoesWithItsFiles) {
    std::string path;
    {
        PrivateFolder folder(parentDir());
        path = folder.path();
        // `file` is declared after `folder`, so it is closed first, before the folder's destructor
        // tries to delete it.
        const win::FileHandle file = folder.createFile("VB5StKit.dll");
        ASSERT_TRUE(fs::exists(fs::path(win::widen(path + "\\VB5StKit.dll"))));
        EXPECT_FALSE(MoveFileW(win::widen(path).c_str(), win::widen(path + "-moved").c_str()))
            << "the folder could be renamed while in use";
        EXPECT_FALSE(fs::exists(fs::path(win::widen(path + "-moved"))));
        // The same name again must fail, so a file that is already there is never taken over.
        EXPECT_THROW(folder.createFile("VB5StKit.dll"), win::Failure) << "a file was made twice";
    }
    EXPECT_EQ(entries(), 0u);

    {
        PrivateFolder kept(parentDir());
        path = kept.path();
        // The returned handle is a temporary, closed at the end of this statement, so only the
        // file itself remains when keep() lets go.
        kept.createFile("delprog.bat");
        kept.keep();
    }
    EXPECT_TRUE(fs::exists(fs::path(win::widen(path + "\\delprog.bat"))));
}

TEST_F(PrivateFolderTest, AMissingParentGivesTheFolderAndTheSystemsReason) {
    try {
        PrivateFolder folder(parentDir() + "missing\\");
        ADD_FAILURE() << "made " << folder.path();
    } catch (const win::Failure &failure) {
        const std::string text = failure.what();
        // Only this prefix is checked, because the rest of the folder's name is random. The prefix
        // holds the message's fixed opening and the full parent that was asked for.
        EXPECT_EQ(text.rfind("Не удалось создать папку \"" + parentDir() + "missing\\zolvan", 0),
                  0u)
            << text;
        // The message ends with the system's text for the path error and a full stop.
        EXPECT_TRUE(text.ends_with(": " + win::systemErrorText(ERROR_PATH_NOT_FOUND) + "."))
            << text;
    }
}

} // namespace
} // namespace zolvan::setup
