// The removal script: where it is made, and that nothing planted or set
// for the interpreter turns it from its own folder.
#include "tests/e2e/uninstaller_fixture.h"

#include <algorithm>
#include <iterator>

namespace zolvan::e2e {
namespace {

// The Windows folder's Temp made a file for a while, so no folder can be made
// in it; the folder comes back at the end.
class ScriptsFolderReplacedByAFile {
public:
    ScriptsFolderReplacedByAFile()
        : folder_(win::widen(scriptsDir().substr(0, scriptsDir().size() - 1))),
          saved_(folder_ + L"-e2e-saved") {
        moved_ = MoveFileW(folder_.c_str(), saved_.c_str()) != FALSE;
        writeBytes(win::narrow(folder_), "not a folder");
    }
    ~ScriptsFolderReplacedByAFile() {
        DeleteFileW(folder_.c_str());
        if (moved_) {
            MoveFileW(saved_.c_str(), folder_.c_str());
        }
    }
    ScriptsFolderReplacedByAFile(const ScriptsFolderReplacedByAFile &) = delete;
    ScriptsFolderReplacedByAFile &operator=(const ScriptsFolderReplacedByAFile &) = delete;
    bool moved() const { return moved_; }

private:
    std::wstring folder_;
    std::wstring saved_;
    bool moved_ = false;
};

// A script that cannot be prepared is reported with its folder and the
// reason before anything is removed; nothing is asked or started, and the
// program stays open.
TEST_F(UninstallerTest, ScriptThatCannotBeCreatedIsReportedAndNothingIsRemoved) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-noscript", true));
    ASSERT_NO_FATAL_FAILURE(start());
    const ScriptsFolderReplacedByAFile noFolder;
    ASSERT_TRUE(noFolder.moved());
    click(control(window_, Command1));
    const MessageBoxView box = nextBox();
    const std::string expectedStart =
        "Не удалось создать сценарий удаления \"delprog.bat\" в папке\r\n" + scriptsDir() +
        "\r\nНе удалось создать папку \"" + scriptsDir() + "zolvan";
    EXPECT_EQ(box.text.substr(0, expectedStart.size()), expectedStart) << box.text;
    EXPECT_NE(box.text.find("\": ", expectedStart.size()), std::string::npos)
        << "no reason given: " << box.text;
    EXPECT_TRUE(box.text.ends_with("\r\nНичего не удалено.")) << box.text;
    EXPECT_EQ(box.caption, "ZOLVAN");
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(box.hasIcon);
    photograph(box.window, "uninstaller-script-failure");
    answer(box, IDOK);
    ASSERT_TRUE(waitForClose(box));

    EXPECT_EQ(listItems(control(window_, List1)), std::vector<std::string>{});
    EXPECT_FALSE(findMessageBox(app_.id())) << "a question came after the failure";
    EXPECT_TRUE(app_.running());
    click(control(window_, Command2));
    ASSERT_TRUE(app_.waitForExit());
    expectNothingRemoved();
}

// Batch files named like the programs the script runs, each leaving a marker
// behind in the folder `markers` when it runs.
class PlantedPrograms {
public:
    PlantedPrograms(const std::vector<std::string> &folders, const std::string &markers) {
        for (const std::string &folder : folders) {
            for (const char *name : {"ping.bat", "ping.cmd", "cmd.bat", "cmd.cmd"}) {
                const std::string marker =
                    markers + "\\planted-" + std::to_string(markers_.size()) + "-" + name + ".ran";
                DeleteFileW(win::widen(marker).c_str());
                const std::string path = folder + "\\" + name;
                writeBytes(path, "@echo ran> \"" + marker + "\"\r\n");
                files_.push_back(path);
                markers_.push_back(marker);
            }
        }
    }
    ~PlantedPrograms() {
        for (const std::string &path : files_) {
            DeleteFileW(win::widen(path).c_str());
        }
    }
    PlantedPrograms(const PlantedPrograms &) = delete;
    PlantedPrograms &operator=(const PlantedPrograms &) = delete;

    std::vector<std::string> ran() const {
        std::vector<std::string> found;
        std::ranges::copy_if(markers_, std::back_inserter(found), exists);
        return found;
    }

private:
    std::vector<std::string> files_;
    std::vector<std::string> markers_;
};

// Programs planted where the interpreter would look first for a bare name
// never run: the script names every program by its full path and works from
// the system folder. Planted in the install folder they keep it from being
// removed, as any file left there does.
class PlantedProgramsCycle : public UninstallerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlantedProgramsCycle, NeverRunAndTheUninstallerIsRemoved) {
    const bool inInstallFolder = GetParam();
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-planted", true));
    const std::string temp = tempDir();
    const PlantedPrograms planted(
        inInstallFolder ? std::vector<std::string>{destDir_}
                        : std::vector<std::string>{temp.substr(0, temp.size() - 1),
                                                   scriptsDir().substr(0, scriptsDir().size() - 1)},
        folder_);
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    // Planted in the install folder they are not the program's: the folder
    // stays for them, and the log and the last box say so.
    const std::vector<std::string> kept =
        inInstallFolder ? std::vector<std::string>{"cmd.bat", "cmd.cmd", "ping.bat", "ping.cmd"}
                        : std::vector<std::string>{};
    ASSERT_NO_FATAL_FAILURE(removeOnce(true, kept));
    EXPECT_EQ(listItems(control(window_, List1)), runLog(true, keptLog(destDir_, kept)));

    const std::string uninstaller = setup::joinPath(destDir_, setup::kUninstallerFile);
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(uninstaller) && exists(destDir_) == inInstallFolder &&
               newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
    EXPECT_EQ(planted.ran(), std::vector<std::string>{});
    EXPECT_FALSE(exists(uninstaller));
    EXPECT_FALSE(exists(setup::joinPath(win::systemFolder(), setup::kToolkitFile)));
    if (inInstallFolder) {
        EXPECT_EQ(folderEntries(destDir_),
                  (std::vector<std::string>{"cmd.bat", "cmd.cmd", "ping.bat", "ping.cmd"}));
    } else {
        EXPECT_FALSE(exists(destDir_));
    }
}

INSTANTIATE_TEST_SUITE_P(Uninstaller, PlantedProgramsCycle, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "InTheInstallFolder" : "InTheTemporaryFolders";
                         });

// A registry value set for the length of a test; what was there comes back.
class RegistryDword {
public:
    RegistryDword(HKEY root, const wchar_t *key, const wchar_t *name, DWORD value)
        : root_(root), key_(key), name_(name) {
        DWORD size = sizeof old_;
        had_ =
            RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &old_, &size) == ERROR_SUCCESS;
        RegSetKeyValueW(root, key, name, REG_DWORD, &value, sizeof value);
    }
    ~RegistryDword() {
        if (had_) {
            RegSetKeyValueW(root_, key_, name_, REG_DWORD, &old_, sizeof old_);
        } else {
            RegDeleteKeyValueW(root_, key_, name_);
        }
    }
    RegistryDword(const RegistryDword &) = delete;
    RegistryDword &operator=(const RegistryDword &) = delete;

private:
    HKEY root_;
    const wchar_t *key_;
    const wchar_t *name_;
    DWORD old_ = 0;
    bool had_ = false;
};

// "!" and "^" are special to an interpreter with delayed expansion, which the
// registry can switch on for every interpreter: the script still removes
// exactly its folder, and none of the folders a mangled name would give.
TEST_F(UninstallerTest, RemovesAFolderWithBangAndCaretExactly) {
    const wchar_t *kProcessor = L"Software\\Microsoft\\Command Processor";
    const RegistryDword userDelayed(HKEY_CURRENT_USER, kProcessor, L"DelayedExpansion", 1);
    const RegistryDword machineDelayed(HKEY_LOCAL_MACHINE, kProcessor, L"DelayedExpansion", 1);
    const std::vector<std::string> others = {"C:\\Apps\\ZOLVAN1", "C:\\Apps\\ZOLVAN^1",
                                             "C:\\Apps!\\ZOLVAN1"};
    for (const std::string &other : others) {
        fs::create_directories(fsPath(other));
        writeBytes(other + std::string(setup::kUninstallerFile), "another program");
    }
    const FolderRemovedAtEnd apps{"C:\\Apps"}, appsBang{"C:\\Apps!"};
    ASSERT_NO_FATAL_FAILURE(installAt("C:\\Apps!\\ZOLVAN^1", true));
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(removeOnce(false));

    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
    EXPECT_FALSE(exists(destDir_));
    EXPECT_EQ(folderEntries("C:\\Apps!"), std::vector<std::string>{"ZOLVAN1"});
    for (const std::string &other : others) {
        EXPECT_EQ(readBytes(other + std::string(setup::kUninstallerFile)), "another program")
            << other;
    }
}

} // namespace
} // namespace zolvan::e2e
