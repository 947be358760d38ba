/*
 * Checks the install layout's path, payload, shortcut and registry helpers against fixed expected
 * values, and checks that the uninstaller's lists of files and keys match what the installer
 * writes. Most tests walk a table of cases and stream the input on failure, so a failing row can
 * be identified. The last registry test and the uninstall test tie the two setup programs
 * together: removal must cover exactly the keys and files that installation creates.
 */
#include "setup/install_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace zolvan::setup {
namespace {

using ::testing::ElementsAre;

// The folder and the name are only concatenated. "D:\Apps\" keeps its trailing backslash next to
// the name's leading one, and an empty folder yields the name constant alone, separator included.
TEST(InstallLayoutPaths, FolderAndNameAreJoinedAsTheyAre) {
    struct Case {
        std::string_view folder;
        std::string_view name;
        std::string_view expected;
    };
    const Case cases[] = {
        {"C:\\Program Files\\ZOLVAN", kCalculatorFile, "C:\\Program Files\\ZOLVAN\\zolvan.exe"},
        {"D:\\Apps\\", kCalculatorFile, "D:\\Apps\\\\zolvan.exe"},
        {"A:", kLicenceFile, "A:\\License.txt"},
        {"C:\\Мои программы", kUninstallerFile, "C:\\Мои программы\\UninstallZOLVAN.exe"},
        {"", kHelpFile, "\\Help.chm"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(joinPath(c.folder, c.name), c.expected) << c.folder;
    }
}

// At most one backslash is removed. "C:\x\\" keeps one, a lone "\" becomes empty, and a folder
// without a trailing backslash comes back unchanged.
TEST(InstallLayoutPaths, OneTrailingSeparatorIsTrimmed) {
    struct Case {
        std::string_view folder;
        std::string_view expected;
    };
    const Case cases[] = {
        {"C:\\Setup\\", "C:\\Setup"}, {"A:\\", "A:"}, {"C:\\x\\\\", "C:\\x\\"},
        {"C:\\Setup", "C:\\Setup"},   {"\\", ""},     {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(trimOneTrailingSeparator(c.folder), c.expected) << c.folder;
    }
}

// The Program Files folder is taken as given and kProductFolder is appended, so a localized folder
// name survives untouched.
TEST(InstallLayoutPaths, TheDefaultIsTheProductFolderInProgramFiles) {
    EXPECT_EQ(defaultDestDir("C:\\Program Files"), kDefaultDestDir);
    EXPECT_EQ(defaultDestDir("D:\\Программы"), "D:\\Программы\\ZOLVAN");
}

// A picked folder is joined like any other, so only the drive root shows a doubled separator.
TEST(InstallLayoutPaths, BrowseAppendsTheProductFolder) {
    struct Case {
        std::string_view picked;
        std::string_view expected;
    };
    const Case cases[] = {
        {"C:\\Tools", "C:\\Tools\\ZOLVAN"},
        {"D:\\", "D:\\\\ZOLVAN"}, // a drive root already ends in a separator
        {"", "\\ZOLVAN"},         // cancelled dialog
    };
    for (const Case &c : cases) {
        EXPECT_EQ(destDirFromPickedFolder(c.picked), c.expected) << c.picked;
    }
}

// Turns writes into (resource id, path) pairs so that ElementsAre can match plain pair literals.
// The enum is cast to int so the ids 101 to 105 read as numbers.
std::vector<std::pair<int, std::string>> asPairs(const std::vector<PayloadWrite> &writes) {
    std::vector<std::pair<int, std::string>> pairs;
    for (const PayloadWrite &w : writes) {
        pairs.emplace_back(static_cast<int>(w.item), w.path);
    }
    return pairs;
}

// Toolkit (106) is absent because its copiedToDestDir flag is false. The trailing-backslash folder
// shows that every path keeps the doubled separator.
TEST(InstallLayoutPayload, DestDirGetsFiveFilesInCopyingOrder) {
    EXPECT_THAT(asPairs(destDirWrites("D:\\Apps\\")),
                ElementsAre(std::pair{101, std::string("D:\\Apps\\\\zolvan.exe")},
                            std::pair{102, std::string("D:\\Apps\\\\Help.chm")},
                            std::pair{103, std::string("D:\\Apps\\\\Readme.txt")},
                            std::pair{104, std::string("D:\\Apps\\\\License.txt")},
                            std::pair{105, std::string("D:\\Apps\\\\UninstallZOLVAN.exe")}));
}

// Each id from 101 to 106 must come back as itself. Ids just below and just above the table must
// throw std::out_of_range rather than return some other entry.
TEST(InstallLayoutPayload, EntryLookupFindsEveryItemAndRejectsOthers) {
    for (int id = 101; id <= 106; ++id) {
        EXPECT_EQ(static_cast<int>(payloadEntry(static_cast<PayloadItem>(id)).item), id);
    }
    EXPECT_EQ(payloadEntry(PayloadItem::Toolkit).fileName, "\\VB5StKit.dll");
    EXPECT_THROW(payloadEntry(static_cast<PayloadItem>(107)), std::out_of_range);
    EXPECT_THROW(payloadEntry(static_cast<PayloadItem>(100)), std::out_of_range);
}

// Ticked options add their places in kShortcutPlaces order, and the desktop adds two folders.
// Default options give no calls. Name, target and arguments are the same in every call.
TEST(InstallLayoutShortcuts, CallsFollowTheTickedOptionsInOrder) {
    struct Case {
        ShortcutOptions ticked;
        std::vector<std::string_view> folders;
    };
    const Case cases[] = {
        {{}, {}},
        {{.desktop = true}, {"..\\..\\Desktop", "..\\..\\Рабочий стол"}},
        {{.programs = true}, {""}},
        {{.startup = true}, {"\\Startup"}},
        {{.desktop = true, .startup = true},
         {"..\\..\\Desktop", "..\\..\\Рабочий стол", "\\Startup"}},
        {{.desktop = true, .programs = true, .startup = true},
         {"..\\..\\Desktop", "..\\..\\Рабочий стол", "", "\\Startup"}},
    };
    for (const Case &c : cases) {
        const std::vector<ShortcutCall> calls =
            shortcutCalls(c.ticked, "C:\\Program Files\\ZOLVAN");
        std::vector<std::string_view> folders;
        for (const ShortcutCall &call : calls) {
            folders.push_back(call.folder);
            EXPECT_EQ(call.name, "Shortcut to ZOLVAN");
            EXPECT_EQ(call.target, "C:\\Program Files\\ZOLVAN\\zolvan.exe");
            EXPECT_EQ(call.arguments, "");
        }
        EXPECT_EQ(folders, c.folders);
    }
}

// The target is destDir joined with kCalculatorFile without normalising, so "D:\Apps\" gives a
// doubled separator here too.
TEST(InstallLayoutShortcuts, TargetKeepsADoubledSeparator) {
    const auto calls = shortcutCalls({.programs = true}, "D:\\Apps\\");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, "D:\\Apps\\\\zolvan.exe");
}

// Removal ignores what was ticked: all four places, each with the same shortcut name, in the same
// order as kShortcutPlaces.
TEST(InstallLayoutShortcuts, RemovalTriesEveryPlace) {
    EXPECT_THAT(shortcutRemovals(),
                ElementsAre(ShortcutRemoval{"..\\..\\Desktop", "Shortcut to ZOLVAN"},
                            ShortcutRemoval{"..\\..\\Рабочий стол", "Shortcut to ZOLVAN"},
                            ShortcutRemoval{"", "Shortcut to ZOLVAN"},
                            ShortcutRemoval{"\\Startup", "Shortcut to ZOLVAN"}));
}

// Two keys in kRegistryValues order. Only UninstallString is wrapped in quotes, and a doubled
// separator stays inside them.
TEST(InstallLayoutRegistry, PlanWritesTwoKeysWithAQuotedUninstallString) {
    struct Case {
        std::string_view destDir;
        std::string_view program;
        std::string_view uninstall;
    };
    const Case cases[] = {
        {"C:\\Program Files\\ZOLVAN", "C:\\Program Files\\ZOLVAN\\zolvan.exe",
         "\"C:\\Program Files\\ZOLVAN\\UninstallZOLVAN.exe\""},
        {"D:\\Apps\\", "D:\\Apps\\\\zolvan.exe", "\"D:\\Apps\\\\UninstallZOLVAN.exe\""},
    };
    for (const Case &c : cases) {
        const std::vector<RegistryKeyWrite> plan = registryPlan(c.destDir);
        ASSERT_EQ(plan.size(), 2u);
        EXPECT_EQ(plan[0].key, "Software\\Microsoft\\Windows\\CurrentVersion\\ZOLVAN");
        EXPECT_THAT(plan[0].values,
                    ElementsAre(RegistryStringValue{"ZOLVAN", std::string(c.program)}));
        EXPECT_EQ(plan[1].key, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOLVAN");
        EXPECT_THAT(plan[1].values,
                    ElementsAre(RegistryStringValue{"DisplayName", "ZOLVAN(только удаление)"},
                                RegistryStringValue{"UninstallString", std::string(c.uninstall)}));
    }
}

// Deleting the keys index by index in plan order means the program key goes before the uninstall
// key.
TEST(InstallLayoutRegistry, UninstallerDeletesTheKeysTheInstallerWrites) {
    const std::vector<RegistryKeyWrite> plan = registryPlan("C:\\x");
    ASSERT_EQ(plan.size(), kRegistryKeysToDelete.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(kRegistryKeysToDelete[i], plan[i].key);
    }
}

// bareName strips only the leading separator. The uninstaller's order puts License before Readme,
// which differs from the copy order.
TEST(InstallLayoutUninstall, FilesAreTheInstalledOnesInRemovalOrder) {
    std::vector<std::string_view> bare;
    for (std::string_view name : kUninstallerDeletedFiles) {
        bare.push_back(bareName(name));
    }
    EXPECT_THAT(bare, ElementsAre("zolvan.exe", "Help.chm", "License.txt", "Readme.txt"));
    EXPECT_EQ(bareName(kScriptDeletedFile), "UninstallZOLVAN.exe");

    // Together they are exactly what step 2 copied.
    std::vector<std::string> removed;
    for (std::string_view name : kUninstallerDeletedFiles) {
        removed.push_back(joinPath("C:\\z", name));
    }
    removed.push_back(joinPath("C:\\z", kScriptDeletedFile));
    std::vector<std::string> copied;
    for (const PayloadWrite &w : destDirWrites("C:\\z")) {
        copied.push_back(w.path);
    }
    // Sorting both lists compares them as sets, because removal order (with the uninstaller's own
    // file last) differs from the copying order.
    std::ranges::sort(removed);
    std::ranges::sort(copied);
    EXPECT_EQ(removed, copied);
}

} // namespace
} // namespace zolvan::setup
