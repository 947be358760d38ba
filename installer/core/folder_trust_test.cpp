/*
 * Tests folderRefusal in three ways: against table cases built from a Program Files-like DACL plus
 * one extra entry each, with the caller's administrator set, and through the three refusal texts.
 * It also tests missingLevels over drive, share, rooted, trailing-separator and already existing
 * paths. Each table case runs in a loop that streams its name or path into any failure, so a
 * failing row can be told apart from the others.
 */
#include "installer/core/folder_trust.h"

#include <gtest/gtest.h>

namespace zolvan::installer {
namespace {

const std::string kSystem = "S-1-5-18";
const std::string kAdministrators = "S-1-5-32-544";
const std::string kTrustedInstaller =
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
const std::string kUsers = "S-1-5-32-545";
const std::string kAuthenticatedUsers = "S-1-5-11";
const std::string kEveryone = "S-1-1-0";
const std::string kUser = "S-1-5-21-1004336348-1177238915-682003330-1001";

constexpr std::uint32_t kFullControl = 0x1F01FF;
constexpr std::uint32_t kReadAndExecute = 0x1200A9;
constexpr std::uint32_t kModify = 0x1301BF;

// What Program Files and a folder the installer made read back as.
std::vector<AccessGrant> programFilesGrants() {
    // Each entry here is an administrative SID, a read-only grant or the inherit-only CREATOR
    // OWNER, so this list alone is accepted; the refusal cases add one entry at a time to it.
    return {{kTrustedInstaller, kFullControl}, {kSystem, kFullControl},
            {kAdministrators, kFullControl},   {kUsers, kReadAndExecute},
            {"S-1-3-0", 0x10000000, true},    // CREATOR OWNER, for what is made inside
            {"S-1-15-2-1", kReadAndExecute}}; // ALL APPLICATION PACKAGES
}

TEST(FolderTrust, OnlyAFolderNoOneButTheAdministratorsCanChangeIsTaken) {
    using Reason = FolderRefusal::Reason;
    // Extra entries go after the base ones, so the base entries are checked first and pass, and
    // the appended entry alone decides the result.
    const auto with = [](std::vector<AccessGrant> extra) {
        std::vector<AccessGrant> grants = programFilesGrants();
        grants.insert(grants.end(), extra.begin(), extra.end());
        return grants;
    };
    struct Case {
        const char *name;
        FolderSecurity security;
        std::optional<FolderRefusal> refusal;
    };
    // The single-bit cases cover all eight rights bits that grantsChange looks for, each on its
    // own. The inherit-only case passes even with Modify rights, because such entries are skipped
    // before their mask is read. The reparse case is refused even though its owner and DACL would
    // pass, showing that check comes first.
    const Case cases[] = {
        {"Program Files itself", {false, kTrustedInstaller, programFilesGrants()}, std::nullopt},
        {"made by the installer", {false, kAdministrators, programFilesGrants()}, std::nullopt},
        {"owned by SYSTEM", {false, kSystem, programFilesGrants()}, std::nullopt},
        // C:\ lets authenticated users change only what they make inside it.
        {"inherit-only rights for others",
         {false, kSystem, with({{kAuthenticatedUsers, kModify, true}})},
         std::nullopt},
        {"others may only read",
         {false, kAdministrators, with({{kEveryone, 0x120089}})},
         std::nullopt},
        {"a junction",
         {true, kAdministrators, programFilesGrants()},
         FolderRefusal{Reason::ReparsePoint, ""}},
        {"owned by a user",
         {false, kUser, programFilesGrants()},
         FolderRefusal{Reason::Owner, kUser}},
        {"no owner named", {false, "", programFilesGrants()}, FolderRefusal{Reason::Owner, ""}},
        {"no DACL at all",
         {false, kAdministrators, std::nullopt},
         FolderRefusal{Reason::OthersMayChange, kEveryone}},
        {"a user's full control",
         {false, kAdministrators, with({{kUser, kFullControl}})},
         FolderRefusal{Reason::OthersMayChange, kUser}},
        {"users may add files",
         {false, kAdministrators, with({{kUsers, 0x2}})},
         FolderRefusal{Reason::OthersMayChange, kUsers}},
        // C:\ itself lets authenticated users add folders.
        {"users may add folders",
         {false, kSystem, with({{kAuthenticatedUsers, 0x4}})},
         FolderRefusal{Reason::OthersMayChange, kAuthenticatedUsers}},
        {"others may delete what it holds",
         {false, kAdministrators, with({{kEveryone, 0x40}})},
         FolderRefusal{Reason::OthersMayChange, kEveryone}},
        {"others may delete it",
         {false, kAdministrators, with({{kUsers, 0x10000}})},
         FolderRefusal{Reason::OthersMayChange, kUsers}},
        {"others may change its permissions",
         {false, kAdministrators, with({{kUsers, 0x40000}})},
         FolderRefusal{Reason::OthersMayChange, kUsers}},
        {"others may take it over",
         {false, kAdministrators, with({{kUsers, 0x80000}})},
         FolderRefusal{Reason::OthersMayChange, kUsers}},
        {"generic write",
         {false, kAdministrators, with({{kUsers, 0x40000000}})},
         FolderRefusal{Reason::OthersMayChange, kUsers}},
        {"generic all",
         {false, kAdministrators, with({{kUsers, 0x10000000}})},
         FolderRefusal{Reason::OthersMayChange, kUsers}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(folderRefusal(c.security, administrativeSids()), c.refusal) << c.name;
    }
}

TEST(FolderTrust, AnotherAccountCountsWhenTheCallerSaysItIsAnAdministrator) {
    // The same folder, owned by kUser and fully granted to it, is refused until kUser joins the
    // set passed in: folderRefusal consults only that argument, not administrativeSids itself.
    std::set<std::string, std::less<>> administrators = administrativeSids();
    const FolderSecurity security{false, kUser, {{{kSystem, kFullControl}, {kUser, kFullControl}}}};
    // An engaged optional converts to true, so this asserts only that there is some refusal, not
    // which one.
    EXPECT_TRUE(folderRefusal(security, administrators));
    administrators.insert(kUser);
    EXPECT_EQ(folderRefusal(security, administrators), std::nullopt);
}

TEST(FolderTrust, TheRefusalNamesTheFolderWhyAndWhatToDo) {
    using Reason = FolderRefusal::Reason;
    const std::string path = "C:\\Users\\u\\Apps\\ZOLVAN";
    // The path goes into the text verbatim inside quotes, and who is used as given, with no lookup
    // of the SID it stands for.
    EXPECT_EQ(folderRefusalText(path, {Reason::ReparsePoint, ""}, ""),
              "В папку \"C:\\Users\\u\\Apps\\ZOLVAN\" программа не будет установлена: это ссылка "
              "на другое место.\r\nВыберите другую папку.");
    EXPECT_EQ(
        folderRefusalText(path, {Reason::Owner, kUser}, "PC\\u"),
        "В папку \"C:\\Users\\u\\Apps\\ZOLVAN\" программа не будет установлена: ее владелец — "
        "PC\\u, а не администраторы.\r\nВыберите другую папку.");
    EXPECT_EQ(folderRefusalText(path, {Reason::OthersMayChange, kEveryone}, "Все"),
              "В папку \"C:\\Users\\u\\Apps\\ZOLVAN\" программа не будет установлена: ее может "
              "изменить Все, а не только администраторы.\r\nВыберите другую папку.");
}

TEST(FolderTrust, EveryMissingLevelIsCreatedTopDownButNoRoot) {
    struct Case {
        std::string path;
        std::set<std::string> existing;
        std::vector<std::string> missing;
    };
    // A root-only path gives nothing, and share and rooted paths stop at their roots. A doubled
    // separator stays inside the returned path but adds no level of its own. The Cyrillic case
    // shows the byte-wise search works on UTF-8 names, whose bytes never equal an ASCII separator.
    const Case cases[] = {
        {"C:\\Program Files\\ZOLVAN", {"C:\\Program Files"}, {"C:\\Program Files\\ZOLVAN"}},
        {"D:\\Apps\\Tools\\ZOLVAN", {}, {"D:\\Apps", "D:\\Apps\\Tools", "D:\\Apps\\Tools\\ZOLVAN"}},
        {"D:\\Apps\\", {}, {"D:\\Apps"}}, // typed with a trailing separator
        {"D:\\Apps\\\\ZOLVAN", {"D:\\Apps"}, {"D:\\Apps\\\\ZOLVAN"}},
        {"C:\\Program Files\\ZOLVAN", {"C:\\Program Files\\ZOLVAN"}, {}},
        {"\\\\server\\share\\ZOLVAN", {}, {"\\\\server\\share\\ZOLVAN"}},
        {"\\ZOLVAN", {}, {"\\ZOLVAN"}}, // a cancelled Browse: the current drive
        {"C:\\", {}, {}},
        {"Z:\\Сварка\\ZOLVAN", {}, {"Z:\\Сварка", "Z:\\Сварка\\ZOLVAN"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            missingLevels(c.path,
                          [&](const std::string &folder) { return c.existing.contains(folder); }),
            c.missing)
            << c.path;
    }
}

} // namespace
} // namespace zolvan::installer
