/*
 * Checks the folder trust rules through table-driven cases, each pairing an input with the exact
 * refusal expected, so the reason, the SID and the folder named must all match. One group covers
 * the destination folder's own owner and grants, and another covers the folders above it, nearest
 * first. The rest cover the user's texts, the form and facts of a typed destination, and the path
 * helpers that feed those checks. Each loop streams the case's name or path into `EXPECT_EQ`, so a
 * failure says which row broke.
 */
#include "setup/folder_trust.h"

#include <gtest/gtest.h>

namespace zolvan::setup {
namespace {

// Well-known SIDs as text; refusals carry these exact strings, so a test compares them by spelling
// rather than by account.
const std::string kSystem = "S-1-5-18";
const std::string kAdministrators = "S-1-5-32-544";
const std::string kTrustedInstaller =
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
const std::string kUsers = "S-1-5-32-545";
const std::string kAuthenticatedUsers = "S-1-5-11";
const std::string kEveryone = "S-1-1-0";
const std::string kUser = "S-1-5-21-1004336348-1177238915-682003330-1001";

// Rights used as baselines: full control passes only for the administrative SIDs, read-and-execute
// passes for anyone, and modify is given to others here only as an inherit-only grant.
constexpr std::uint32_t kFullControl = 0x1F01FF;
constexpr std::uint32_t kReadAndExecute = 0x1200A9;
constexpr std::uint32_t kModify = 0x1301BF;

// What Program Files and a folder the installer made read back as.
std::vector<AccessGrant> programFilesGrants() {
    // The baseline a destination must pass. Only administrative SIDs hold full control, and others
    // read. The CREATOR OWNER grant is inherit-only (third field `true`), so it does not count
    // against the folder itself.
    return {{kTrustedInstaller, kFullControl}, {kSystem, kFullControl},
            {kAdministrators, kFullControl},   {kUsers, kReadAndExecute},
            {"S-1-3-0", 0x10000000, true},    // CREATOR OWNER, for what is made inside
            {"S-1-15-2-1", kReadAndExecute}}; // ALL APPLICATION PACKAGES
}

TEST(FolderTrust, OnlyAFolderNoOneButTheAdministratorsCanChangeIsTaken) {
    using Reason = FolderRefusal::Reason;
    // Copies the passing baseline and appends grants, so each case differs from an accepted folder
    // by the added grant alone, and the expected SID is the one added.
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
    // Checks run in a fixed order: a reparse point is refused with an empty SID before anything
    // else, and then the owner. A missing owner is refused with an empty SID. A missing DACL is
    // reported as `kEveryone` may change the folder. Inherit-only and read-only grants for others
    // pass.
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
    // Each case uses the same administrative set, so the only difference between rows is the
    // folder's security.
    for (const Case &c : cases) {
        EXPECT_EQ(folderRefusal(c.security, administrativeSids()), c.refusal) << c.name;
    }
}

// The folders above a destination: no one else may take one away (delete,
// rename, re-point or re-permission it, or delete it from its parent) and put
// their own in its place. Adding folders, as the root of a system drive
// lets the users, is harmless.
TEST(FolderTrust, AFolderOnThePathNoOneElseCanReplaceIsTaken) {
    using Reason = FolderRefusal::Reason;
    // Moves both arguments into the aggregate so each case's folder is built in one expression.
    const auto folder = [](std::string path, FolderSecurity security) {
        return FolderOnPath{std::move(path), std::move(security)};
    };
    // C:\ as Windows sets it: the users may add folders, and change what
    // they make there (inherit-only).
    const FolderOnPath root =
        folder("C:\\", {false, kTrustedInstaller,
                        std::vector<AccessGrant>{{kSystem, kFullControl},
                                                 {kAdministrators, kFullControl},
                                                 {kUsers, kReadAndExecute},
                                                 {kAuthenticatedUsers, 0x4},
                                                 {kAuthenticatedUsers, kModify, true},
                                                 {"S-1-3-0", 0x10000000, true}}});
    // Passes as an ancestor, and it is the usual parent of the destination.
    const FolderOnPath programFiles =
        folder("C:\\Program Files", {false, kTrustedInstaller, programFilesGrants()});
    // SYSTEM owns it, so the owner check passes. The user's full control still refuses it as
    // `AncestorMayGo`, not `AncestorOwner`.
    const FolderOnPath usersOwn =
        folder("C:\\Users\\u", {false, kSystem,
                                std::vector<AccessGrant>{{kSystem, kFullControl},
                                                         {kAdministrators, kFullControl},
                                                         {kUser, kFullControl}}});
    // Writes through `grants->`, so it is only applied to bases whose DACL is present. All three
    // bases passed to it have one.
    const auto with = [](FolderOnPath base, std::vector<AccessGrant> extra) {
        base.security.grants->insert(base.security.grants->end(), extra.begin(), extra.end());
        return base;
    };
    struct Case {
        const char *name;
        std::vector<FolderOnPath> above;
        std::optional<FolderRefusal> refusal;
    };
    // Ancestors are looser than the destination: a folder others may add to passes here although
    // `folderRefusal` would refuse it. Only ownership, deleting, re-permissioning, taking over or
    // re-pointing it, and deleting what it holds, refuse an ancestor. The nearest offending folder
    // is reported: in the last row Program Files passes and the user's folder above it is named. A
    // link above the destination passes when only administrators may change it, unlike the
    // destination itself.
    const Case cases[] = {
        {"Program Files", {programFiles, root}, std::nullopt},
        {"the root of a system drive", {root}, std::nullopt},
        {"a folder the users may add to",
         {with(programFiles, {{kUsers, 0x2 | 0x4}}), root},
         std::nullopt},
        {"a user's own folder",
         {usersOwn, root},
         FolderRefusal{Reason::AncestorMayGo, kUser, "C:\\Users\\u"}},
        {"owned by a user",
         {folder("C:\\Apps", {false, kUser, programFilesGrants()}), root},
         FolderRefusal{Reason::AncestorOwner, kUser, "C:\\Apps"}},
        {"no DACL",
         {folder("C:\\Apps", {false, kSystem, std::nullopt}), root},
         FolderRefusal{Reason::AncestorMayGo, kEveryone, "C:\\Apps"}},
        {"others may delete it",
         {with(programFiles, {{kUsers, 0x10000}}), root},
         FolderRefusal{Reason::AncestorMayGo, kUsers, "C:\\Program Files"}},
        {"others may change its permissions",
         {with(programFiles, {{kUsers, 0x40000}}), root},
         FolderRefusal{Reason::AncestorMayGo, kUsers, "C:\\Program Files"}},
        {"others may take it over",
         {with(programFiles, {{kUsers, 0x80000}}), root},
         FolderRefusal{Reason::AncestorMayGo, kUsers, "C:\\Program Files"}},
        {"generic write",
         {with(programFiles, {{kUsers, 0x40000000}}), root},
         FolderRefusal{Reason::AncestorMayGo, kUsers, "C:\\Program Files"}},
        {"generic all",
         {with(programFiles, {{kUsers, 0x10000000}}), root},
         FolderRefusal{Reason::AncestorMayGo, kUsers, "C:\\Program Files"}},
        {"others may delete what it holds",
         {with(programFiles, {{kEveryone, 0x40}}), root},
         FolderRefusal{Reason::ChildrenMayGo, kEveryone, "C:\\Program Files"}},
        {"a root whose children others may delete",
         {programFiles, with(root, {{kUsers, 0x40}})},
         FolderRefusal{Reason::ChildrenMayGo, kUsers, "C:\\"}},
        // A link others may write could be pointed elsewhere.
        {"a link others may write",
         {folder("C:\\Apps",
                 {true, kAdministrators,
                  std::vector<AccessGrant>{{kAdministrators, kFullControl}, {kUsers, 0x100}}}),
          root},
         FolderRefusal{Reason::AncestorMayGo, kUsers, "C:\\Apps"}},
        {"a link only the administrators may change",
         {folder("C:\\Apps", {true, kAdministrators, programFilesGrants()}), root},
         std::nullopt},
        {"a user's folder high above",
         {programFiles, usersOwn, root},
         FolderRefusal{Reason::AncestorMayGo, kUser, "C:\\Users\\u"}},
    };
    // `above` is given nearest first, as `pathRefusal` expects, with the root last.
    for (const Case &c : cases) {
        EXPECT_EQ(pathRefusal(c.above, administrativeSids()), c.refusal) << c.name;
    }
}

// The administrative set is the caller's: a SID added to it is accepted both as the owner and as a
// grant holder.
TEST(FolderTrust, AnotherAccountCountsWhenTheCallerSaysItIsAnAdministrator) {
    std::set<std::string, std::less<>> administrators = administrativeSids();
    // Owned by the user, who also has full control, so both the owner and the grant checks depend
    // on the set.
    const FolderSecurity security{false, kUser, {{{kSystem, kFullControl}, {kUser, kFullControl}}}};
    EXPECT_TRUE(folderRefusal(security, administrators));
    // After this insert neither the owner nor the user's grant refuses the folder, so the result
    // is nothing.
    administrators.insert(kUser);
    EXPECT_EQ(folderRefusal(security, administrators), std::nullopt);
}

// `who` is what the text shows; the SID inside the refusal never appears. Every text quotes the
// destination, gives the why, then `\r\n` and the same advice.
TEST(FolderTrust, TheRefusalNamesTheFolderWhyAndWhatToDo) {
    using Reason = FolderRefusal::Reason;
    const std::string path = "C:\\Users\\u\\Apps\\ZOLVAN";
    // A reparse point names no one, so `who` may be empty.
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
    EXPECT_EQ(
        folderRefusalText(path, {Reason::AncestorOwner, kUser, "C:\\Users\\u\\Apps"}, "PC\\u"),
        "В папку \"C:\\Users\\u\\Apps\\ZOLVAN\" программа не будет установлена: владелец "
        "папки \"C:\\Users\\u\\Apps\" на пути к ней — PC\\u, а не администраторы.\r\n"
        "Выберите другую папку.");
    EXPECT_EQ(folderRefusalText(path, {Reason::AncestorMayGo, kUser, "C:\\Users\\u"}, "PC\\u"),
              "В папку \"C:\\Users\\u\\Apps\\ZOLVAN\" программа не будет установлена: папку "
              "\"C:\\Users\\u\" на пути к ней может удалить или подменить PC\\u, а не только "
              "администраторы.\r\nВыберите другую папку.");
    // The root's own trailing separator is kept inside the quotes.
    EXPECT_EQ(folderRefusalText(path, {Reason::ChildrenMayGo, kUsers, "C:\\"}, "Пользователи"),
              "В папку \"C:\\Users\\u\\Apps\\ZOLVAN\" программа не будет установлена: в папке "
              "\"C:\\\" на пути к ней удалять и переименовывать может Пользователи, а не только "
              "администраторы.\r\nВыберите другую папку.");
}

// Only a full path on a fixed drive of this computer; never a folder of the
// system's own, a file, or a folder whose files another program's are.
TEST(FolderTrust, ADestinationIsAFullLocalPathThatReplacesNoOneElsesFiles) {
    using Kind = DestinationFacts::Kind;
    // One text for every path that is not a full local path, whatever is wrong with its form.
    const std::string notFull = "это не полный путь к папке на диске этого компьютера (например, "
                                "C:\\Program Files\\ZOLVAN)";
    // Default facts: a fixed drive, no system folder, and nothing yet at the path, so only the
    // path's form can refuse it.
    const DestinationFacts missing{};
    // Starts from the defaults and applies one change, so each case states only the fact it is
    // about.
    const auto facts = [](const auto &change) {
        DestinationFacts made;
        change(made);
        return made;
    };
    const auto onDrive = [&](DriveKind drive) {
        return facts([&](DestinationFacts &f) { f.drive = drive; });
    };
    const auto systemFolder = [&](SystemFolder folder) {
        return facts([&](DestinationFacts &f) {
            f.systemFolder = folder;
            f.kind = Kind::Folder;
        });
    };
    // Marks the path as an existing folder holding `entries`. `entryFolder` says whether the
    // uninstall entry names it.
    const auto folderWith = [&](std::vector<std::string> entries, bool entryFolder = false) {
        return facts([&](DestinationFacts &f) {
            f.kind = Kind::Folder;
            f.entries = entries;
            f.entryFolder = entryFolder;
        });
    };
    struct Case {
        std::string path;
        DestinationFacts facts;
        std::optional<std::string> refusal;
    };
    // Accepted forms include a lower-case drive letter, non-ASCII names and a trailing separator.
    // The drive root passes here whatever it holds. A RAM disk gets the removable-drive text.
    // Another program's files are listed in the program's own spelling ("Help.chm" for
    // "HELP.CHM"), and unrelated names such as `tool.exe` are not listed. A folder that holds the
    // calculator without the uninstaller is still refused. A folder with both, extra user files,
    // the uninstall entry's own folder, or an empty folder is accepted.
    const Case cases[] = {
        {"C:\\Program Files\\ZOLVAN", missing, std::nullopt},
        {"d:\\Сварка\\ZOLVAN\\", missing, std::nullopt},
        {"C:\\", folderWith({"pagefile.sys"}), std::nullopt},
        // Not a full path: the current folder, a share, a device or volume.
        {"ZOLVAN", missing, notFull},
        {"\\ZOLVAN", missing, notFull},
        {"C:ZOLVAN", missing, notFull},
        {"C:", missing, notFull},
        {"\\\\server\\share\\ZOLVAN", missing, notFull},
        {"\\\\?\\C:\\ZOLVAN", missing, notFull},
        {"\\\\.\\C:\\ZOLVAN", missing, notFull},
        {"", missing, notFull},
        // Names the system reads otherwise than they are written.
        {"C:\\Program Files\\..\\Users\\u\\ZOLVAN", missing,
         "в пути есть имя \"..\", которое система поймет иначе"},
        {"C:\\.\\ZOLVAN", missing, "в пути есть имя \".\", которое система поймет иначе"},
        {"C:\\Apps.\\ZOLVAN", missing, "в пути есть имя \"Apps.\", которое система поймет иначе"},
        {"C:\\Apps \\ZOLVAN", missing, "в пути есть имя \"Apps \", которое система поймет иначе"},
        {"C:\\Apps\\ZOLVAN:stream", missing,
         "в пути есть имя \"ZOLVAN:stream\", которое система поймет иначе"},
        {"C:\\Apps\\ZOL?VAN", missing, "в пути есть имя \"ZOL?VAN\", которое система поймет иначе"},
        // Drives that are not this computer's fixed ones.
        {"N:\\ZOLVAN", onDrive(DriveKind::Remote),
         "это сетевой диск, а программа ставится только на диск этого компьютера"},
        {"E:\\ZOLVAN", onDrive(DriveKind::Removable),
         "диск E: съемный, а программа ставится только на несъемный диск"},
        {"R:\\ZOLVAN", onDrive(DriveKind::RamDisk),
         "диск R: съемный, а программа ставится только на несъемный диск"},
        {"Z:\\ZOLVAN", onDrive(DriveKind::Missing), "диска Z: на этом компьютере нет"},
        // Through a link to another drive, that drive is named.
        {"C:\\Links\\ZOLVAN", facts([](DestinationFacts &f) {
             f.drive = DriveKind::Removable;
             // The text names the real drive R:, not the typed C:.
             f.realDrive = "R:";
         }),
         "диск R: съемный, а программа ставится только на несъемный диск"},
        // The system's own folders themselves.
        {"C:\\Windows", systemFolder(SystemFolder::Windows), "это папка Windows"},
        {"C:\\Windows\\System32", systemFolder(SystemFolder::System),
         "это системная папка Windows"},
        {"C:\\Program Files", systemFolder(SystemFolder::ProgramFiles),
         "это сама папка Program Files, а программе нужна своя папка в ней"},
        {"C:\\Apps\\notes.txt", facts([](DestinationFacts &f) { f.kind = Kind::NotAFolder; }),
         "это файл, а не папка"},
        // Another program's files are not replaced; this program's and the
        // user's own are fine.
        {"C:\\Tools", folderWith({"tool.exe", "Readme.txt", "HELP.CHM"}),
         "в ней уже есть файлы другой программы: Readme.txt, Help.chm"},
        {"C:\\Tools", folderWith({"License.txt", "zolvan.exe"}),
         "в ней уже есть файлы другой программы: License.txt"},
        {"C:\\Program Files\\ZOLVAN",
         folderWith({"Readme.txt", "License.txt", "Help.chm", "ZOLVAN.EXE", "UninstallZOLVAN.exe",
                     "report.txt"}),
         std::nullopt},
        {"C:\\Program Files\\ZOLVAN", folderWith({"Readme.txt"}, true), std::nullopt},
        {"C:\\Mine", folderWith({"report.txt", "photo.jpg"}), std::nullopt},
        {"C:\\Mine", folderWith({}), std::nullopt},
    };
    // A failure prints the path typed, which differs between most rows.
    for (const Case &c : cases) {
        EXPECT_EQ(destinationRefusal(c.path, c.facts), c.refusal) << c.path;
    }
}

// `exists` is asked by exact text, and the result keeps the path's spelling. For example,
// "D:\Apps\\ZOLVAN" keeps its doubled separator, while a trailing separator is dropped. A share
// root or drive root is never returned, and "\ZOLVAN" yields itself.
TEST(FolderTrust, EveryMissingLevelIsCreatedTopDownButNoRoot) {
    struct Case {
        std::string path;
        std::set<std::string> existing;
        std::vector<std::string> missing;
    };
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

// Roots come back with their separator ("C:\", "\\server\share\", a volume's root). Doubled and
// trailing separators in the input do not produce extra levels.
TEST(FolderTrust, TheFoldersAboveAPathUpToItsRoot) {
    using Folders = std::vector<std::string>;
    EXPECT_EQ(foldersAbove("C:\\Program Files\\ZOLVAN"), (Folders{"C:\\Program Files", "C:\\"}));
    EXPECT_EQ(foldersAbove("D:\\Apps\\\\ZOLVAN\\"), (Folders{"D:\\Apps", "D:\\"}));
    EXPECT_EQ(foldersAbove("\\\\server\\share\\ZOLVAN"), (Folders{"\\\\server\\share\\"}));
    EXPECT_EQ(foldersAbove("\\\\?\\Volume{1}\\ZOLVAN"), (Folders{"\\\\?\\Volume{1}\\"}));
    EXPECT_EQ(foldersAbove("\\ZOLVAN"), (Folders{"\\"}));
    EXPECT_EQ(foldersAbove("C:\\"), Folders{});
    EXPECT_EQ(foldersAbove("ZOLVAN"), Folders{});
}

// Where the free space of a destination is asked for: the folder it lies
// in as far as it exists, a mounted folder or another drive alike.
TEST(FolderTrust, TheNearestExistingFolderOfAPath) {
    // Only these folders exist; drive roots other than E: are absent from the set.
    const std::set<std::string> existing = {"C:\\Program Files", "C:\\Mount", "E:\\"};
    const auto exists = [&](const std::string &folder) { return existing.contains(folder); };
    struct Case {
        std::string path;
        std::string folder;
    };
    // A root is returned even when `exists` says no, as "F:\" shows. A bare name has no root, so
    // "" comes back.
    const Case cases[] = {
        {"C:\\Program Files\\ZOLVAN", "C:\\Program Files"},
        {"C:\\Mount\\ZOLVAN", "C:\\Mount"},
        {"C:\\Program Files\\", "C:\\Program Files"},
        {"E:\\Apps\\ZOLVAN", "E:\\"},
        {"F:\\ZOLVAN", "F:\\"}, // no such drive: its root, which the query then fails on
        {"ZOLVAN", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(nearestExistingFolder(c.path, exists), c.folder) << c.path;
    }
}

// Forward slashes count as separators, case is ignored, and the "\\?\UNC" form matches its share
// spelling. A prefix is not a match: "C:\Apps" against "C:\Apps2" fails.
TEST(FolderTrust, PathsAreComparedAsTheSystemSpellsThem) {
    EXPECT_TRUE(samePathText("\\\\?\\C:\\windows\\temp", "C:\\Windows\\Temp\\"));
    EXPECT_TRUE(samePathText("C:\\Apps\\\\ZOLVAN", "c:/apps/zolvan"));
    EXPECT_TRUE(samePathText("\\\\?\\UNC\\server\\share\\x", "\\\\server\\share\\x"));
    EXPECT_FALSE(samePathText("C:\\Apps", "D:\\Apps"));
    EXPECT_FALSE(samePathText("C:\\Apps", "C:\\Apps2"));
    EXPECT_EQ(plainPath("\\\\?\\R:\\ZOLVAN"), "R:\\ZOLVAN");
    EXPECT_EQ(plainPath("\\\\?\\UNC\\server\\share\\x"), "\\\\server\\share\\x");
    EXPECT_EQ(plainPath("\\\\?\\Volume{1}\\x"), "\\\\?\\Volume{1}\\x");
    EXPECT_EQ(plainPath("C:\\Apps"), "C:\\Apps");
}

} // namespace
} // namespace zolvan::setup
