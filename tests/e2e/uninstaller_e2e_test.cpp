// The uninstaller under Wine, on real installations laid out by each test:
// files, registry keys, shortcuts and the shortcut library, removed by
// pressing "Начать" and answering the question, then finished by the script
// once the program has ended.
#include "common/win/system_folders.h"
#include "calculator/app/control_ids.h"
#include "tests/driver/message_box.h"
#include "tests/e2e/e2e_calculator.h"
#include "tests/e2e/e2e_files.h"
#include "tests/driver/process.h"
#include "tests/driver/screenshot.h"
#include "tests/driver/window.h"
#include "tests/e2e/e2e_security.h"
#include "setup/install_layout.h"
#include "uninstaller/app/uninstall_window_controls.h"
#include "common/win/wide.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>

namespace zolvan::e2e {
namespace {

using namespace zolvan::driver;
using uninstaller::Command1;
using uninstaller::Command2;
using uninstaller::List1;
namespace fs = std::filesystem;

const std::string kCaption = "Удаление ZOLVAN";
const std::string kWindowClass = "ZolvanUninstaller";
const std::string kLibraryCaption = "Удаление библиотек";
const std::string kNothingLeftLine = "Удалять больше нечего: все уже удалено";
// The script pauses about a second between attempts and removes its folder
// two seconds after its last line, or ten more if that was too early; on a
// busy machine each of the programs it starts on the way (cmd, ping) may
// take seconds more under Wine.
constexpr Timeout kScriptDeadline = 90s;

// The user's temporary folder, with its trailing "\".
std::string tempDir() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return win::narrow(folder);
}

// Where the script gets its private folder: the Windows folder's Temp, with a
// trailing "\".
std::string scriptsDir() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemWindowsDirectoryW(folder, MAX_PATH);
    return win::narrow(folder) + "\\Temp\\";
}

std::set<std::string> tempEntries() {
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(fsPath(scriptsDir()))) {
        names.insert(win::narrow(entry.path().filename().wstring()));
    }
    return names;
}

std::set<std::string> newEntries(const std::set<std::string> &before) {
    std::set<std::string> added;
    std::ranges::set_difference(tempEntries(), before, std::inserter(added, added.end()));
    return added;
}

const std::string kLinkFile = "\\" + std::string(setup::kShortcutName) + ".lnk";

// Where the four shortcut places of the layout end up: the all-users
// folders, both desktop names naming the one public desktop.
std::vector<std::string> shortcutFiles() {
    return {knownFolder(FOLDERID_PublicDesktop) + kLinkFile,
            knownFolder(FOLDERID_CommonPrograms) + kLinkFile,
            knownFolder(FOLDERID_CommonStartup) + kLinkFile};
}

// The same places in the user's own profile, which the setup programs never touch.
std::vector<std::string> usersOwnShortcutFiles() {
    return {knownFolder(FOLDERID_Desktop) + kLinkFile, knownFolder(FOLDERID_Programs) + kLinkFile,
            knownFolder(FOLDERID_Startup) + kLinkFile};
}

// The system's own msvbvm60.dll, which the uninstaller never offers to delete.
const std::string kRuntimeFile = "\\msvbvm60.dll";

std::string toAnsi(std::string_view utf8) {
    const std::wstring wide = win::widen(utf8);
    std::string bytes(wide.size() * 2 + 1, '\0');
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(),
                                         int(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

// The shortcuts the installer makes with every option ticked, through the
// same library.
void makeShortcuts(const std::string &destDir) {
    const std::wstring library = win::widen(ownFolder() + "\\VB5StKit.dll");
    HMODULE module = LoadLibraryW(library.c_str());
    ASSERT_NE(module, nullptr) << "VB5StKit.dll did not load";
    using CreateShellLink = long(__stdcall *)(LPCSTR, LPCSTR, LPCSTR, LPCSTR);
    const auto create = reinterpret_cast<CreateShellLink>(
        reinterpret_cast<void *>(GetProcAddress(module, "fCreateShellLink")));
    ASSERT_NE(create, nullptr);
    for (const setup::ShortcutCall &call : setup::shortcutCalls({true, true, true}, destDir)) {
        EXPECT_EQ(create(toAnsi(call.folder).c_str(), toAnsi(call.name).c_str(),
                         toAnsi(call.target).c_str(), toAnsi(call.arguments).c_str()),
                  1)
            << call.folder;
    }
    FreeLibrary(module);
}

void writeRegistry(const std::string &destDir) {
    for (const setup::RegistryKeyWrite &write : setup::registryPlan(destDir)) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, win::widen(write.key).c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        for (const setup::RegistryStringValue &value : write.values) {
            const std::wstring data = win::widen(value.data);
            RegSetValueExW(key, win::widen(value.name).c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE *>(data.c_str()),
                           DWORD((data.size() + 1) * sizeof(wchar_t)));
        }
        RegCloseKey(key);
    }
}

bool keyExists(std::string_view subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, win::widen(subKey).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// The items of another process's list box.
std::vector<std::string> listItems(HWND list) {
    std::vector<std::string> items;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(i), 0);
        std::wstring item(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        const LRESULT copied =
            SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
        items.push_back(win::narrow(item));
    }
    return items;
}

// What the log says of the folder that stays for the user's files in it.
std::vector<std::string> keptLog(const std::string &folder, const std::vector<std::string> &names) {
    if (names.empty()) {
        return {};
    }
    std::vector<std::string> lines = {"     - папка \"" + folder +
                                      "\" не будет удалена, в ней ваши файлы:"};
    for (const std::string &name : names) {
        lines.push_back("       " + name);
    }
    return lines;
}

// The last box of a run that leaves the folder to the user's files.
std::string keptBox(const std::string &folder, const std::vector<std::string> &names) {
    std::string text = "Папка \"" + folder + "\" не будет удалена, потому что в ней ваши файлы:";
    for (const std::string &name : names) {
        text += "\r\n" + name;
    }
    return text;
}

// A run's log: each stage, the four program files when they are there to be
// removed, and the folder that stays when `keptLines` say so.
std::vector<std::string> runLog(bool files = true, const std::vector<std::string> &keptLines = {}) {
    std::vector<std::string> lines = {"Удаление файлов: "};
    if (files) {
        lines.insert(lines.end(), {"     - zolvan.exe", "     - Help.chm", "     - License.txt",
                                   "     - Readme.txt"});
    }
    lines.insert(lines.end(), {"Удаление ярлыков: ", "Удаление ключей: ", "Удаление программы"});
    lines.insert(lines.end(), keptLines.begin(), keptLines.end());
    lines.push_back("Удаление библиотек");
    return lines;
}

// A folder or file that only SYSTEM and the administrators may use at all.
void expectPrivate(const std::string &path) {
    const std::string owner = ownerSid(path);
    for (const AccessEntry &entry : allowedEntries(path)) {
        EXPECT_TRUE(isAdministrative(entry.sid, owner))
            << path << " has an entry for " << entry.sid << " (owner " << owner << ")";
    }
}

std::string libraryQuestion(const std::string &library) {
    return "другие приложения могут использовать библиотеку " + library + "\r\n" +
           "    Удалить библиотеку " + library + " из системной папки?";
}

// The two libraries in the system folder as each test needs them; what was
// there before comes back afterwards.
class SystemLibraries {
public:
    SystemLibraries() {
        for (std::string_view name : {std::string_view(kRuntimeFile), setup::kToolkitFile}) {
            const std::string path = setup::joinPath(win::systemFolder(), name);
            saved_.push_back({path, exists(path) ? std::optional(readBytes(path)) : std::nullopt});
        }
    }
    ~SystemLibraries() {
        for (const auto &[path, bytes] : saved_) {
            if (bytes) {
                writeBytes(path, *bytes);
            } else {
                DeleteFileW(win::widen(path).c_str());
            }
        }
    }
    SystemLibraries(const SystemLibraries &) = delete;
    SystemLibraries &operator=(const SystemLibraries &) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct Cycle {
    const char *name;
    const char *folder; // in C:\Program Files
    bool answerOk;      // to the question
    bool toolkitInSystemDir = true;
    bool reportInFolder = false;
    int runs = 1;
    bool hostileScript = false; // a delprog.bat planted in the temporary folder
    // Runs only where the console's code page is UTF-8 (ctest runs it so as
    // uninstaller_e2e_utf8_console_tests), and is skipped elsewhere.
    bool utf8Console = false;
};

class UninstallerTest : public ::testing::Test {
protected:
    // The installation as the installer leaves it.
    void install(const std::string &folder, bool toolkitInSystemDir) {
        installAt("C:\\Program Files\\" + folder, toolkitInSystemDir);
    }

    void installAt(const std::string &destDir, bool toolkitInSystemDir) {
        destDir_ = destDir;
        fs::remove_all(fsPath(destDir_));
        fs::create_directories(fsPath(destDir_));
        for (const setup::PayloadWrite &write : setup::destDirWrites(destDir_)) {
            if (write.item == setup::PayloadItem::Uninstaller) {
                fs::copy_file(fsPath(ownFolder() + std::string(setup::kUninstallerFile)),
                              fsPath(write.path));
            } else {
                writeBytes(write.path, "dummy " + write.path);
            }
        }
        writeRegistry(destDir_);
        makeShortcuts(destDir_);
        writeBytes(setup::joinPath(win::systemFolder(), kRuntimeFile), "the system's own runtime");
        const std::string toolkit = setup::joinPath(win::systemFolder(), setup::kToolkitFile);
        if (toolkitInSystemDir) {
            fs::copy_file(fsPath(ownFolder() + std::string(setup::kToolkitFile)), fsPath(toolkit),
                          fs::copy_options::overwrite_existing);
        } else {
            DeleteFileW(win::widen(toolkit).c_str());
        }
        for (const std::string &link : shortcutFiles()) {
            ASSERT_TRUE(exists(link)) << link;
        }
    }

    void start() {
        const std::string work = windowsPath(ZOLVAN_E2E_WORK_DIR);
        fs::create_directories(fsPath(work));
        // Started in its own folder, as a double click does; the log stays
        // outside that folder, which must end up empty.
        app_ = Process::start(setup::joinPath(destDir_, setup::kUninstallerFile), destDir_,
                              work + "\\uninstaller.log");
        window_ = waitForTopWindow(app_.id(), kWindowClass, kCaption);
        ASSERT_NE(window_, nullptr) << "the uninstaller's window did not appear";
    }

    MessageBoxView nextBox() const {
        auto box = waitForMessageBox(app_.id());
        if (!box) {
            throw std::runtime_error("no message box appeared");
        }
        return *box;
    }

    // Presses "Начать" and answers the question when the library is there
    // to be asked about, checking it and the script's first line while it is
    // asked; then answers the last box, which names the user's files that
    // keep the folder when there are any (`kept`).
    void removeOnce(std::optional<bool> answerOk, const std::vector<std::string> &kept = {}) {
        // An earlier run's script still waits for the program to end.
        const std::set<std::string> tempBefore = tempEntries();
        click(control(window_, Command1));
        if (answerOk) {
            const MessageBoxView box = nextBox();
            EXPECT_EQ(box.caption, kLibraryCaption);
            EXPECT_EQ(box.text, libraryQuestion("VB5StKit.dll"));
            EXPECT_EQ(box.buttons, (std::vector<int>{IDOK, IDCANCEL}));
            EXPECT_FALSE(box.hasIcon);
            // The script exists while the question is asked, in a folder of
            // its own that only administrators may use, held without sharing,
            // under the name it keeps until it is started.
            const std::set<std::string> added = newEntries(tempBefore);
            EXPECT_EQ(added.size(), 1u);
            for (const std::string &folder : added) {
                expectPrivate(scriptsDir() + folder);
                const HANDLE script = CreateFileW(
                    win::widen(scriptsDir() + folder + "\\delprog.new").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    0, nullptr);
                EXPECT_EQ(script, INVALID_HANDLE_VALUE) << "the script is open to others";
                EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
                if (script != INVALID_HANDLE_VALUE) {
                    CloseHandle(script);
                }
            }
            answer(box, *answerOk ? IDOK : IDCANCEL);
            ASSERT_TRUE(waitForClose(box)) << "the question stayed open";
        }
        if (!kept.empty()) {
            const MessageBoxView box = nextBox();
            EXPECT_EQ(box.text, keptBox(destDir_, kept));
            EXPECT_EQ(box.caption, "ZOLVAN");
            EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
            EXPECT_TRUE(box.hasIcon);
            photograph(box.window, "uninstaller-folder-kept");
            answerAndWait(box, IDOK);
        }
        ASSERT_TRUE(waitForMessageLoop(window_));
    }

    void TearDown() override {
        if (HasFailure()) {
            const std::string shot = screenshotPath("failed-uninstaller-" + name());
            try {
                saveScreenshot(GetDesktopWindow(), shot);
            } catch (const std::exception &error) {
                std::cerr << error.what() << '\n';
            }
            std::cerr << "kept for diagnosis: " << shot << " and the log in " << ZOLVAN_E2E_WORK_DIR
                      << '\n';
        }
        app_.terminate();
        for (std::string_view key : setup::kRegistryKeysToDelete) {
            RegDeleteKeyW(HKEY_LOCAL_MACHINE, win::widen(key).c_str());
        }
        for (const auto &links : {shortcutFiles(), usersOwnShortcutFiles()}) {
            for (const std::string &link : links) {
                DeleteFileW(win::widen(link).c_str());
            }
        }
        std::error_code ignored;
        if (!destDir_.empty()) {
            fs::remove_all(fsPath(destDir_), ignored);
        }
    }

    // Every file, key, shortcut and library of the installation is still there.
    void expectNothingRemoved() const {
        for (const setup::PayloadWrite &write : setup::destDirWrites(destDir_)) {
            EXPECT_TRUE(exists(write.path)) << write.path;
        }
        for (std::string_view key : setup::kRegistryKeysToDelete) {
            EXPECT_TRUE(keyExists(key)) << key;
        }
        for (const std::string &link : shortcutFiles()) {
            EXPECT_TRUE(exists(link)) << link;
        }
        EXPECT_TRUE(exists(setup::joinPath(win::systemFolder(), kRuntimeFile)));
        EXPECT_TRUE(exists(setup::joinPath(win::systemFolder(), setup::kToolkitFile)));
    }

    // "Выход", then the script's work: true when `done` came within its time.
    bool exitAndWaitForScript(const std::function<bool()> &done) {
        click(control(window_, Command2));
        if (!app_.waitForExit()) {
            ADD_FAILURE() << "\"Выход\" did not end the program";
            return false;
        }
        return waitUntil(done, kScriptDeadline);
    }

    // A parameterised test's name holds "/", which no file name may.
    static std::string name() {
        std::string text = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(text.begin(), text.end(), '/', '-');
        return text;
    }

    SystemLibraries libraries_;
    std::string destDir_;
    Process app_;
    HWND window_ = nullptr;
};

class RemovalCycle : public UninstallerTest, public ::testing::WithParamInterface<Cycle> {};

TEST_P(RemovalCycle, RemovesTheInstallationAndTheScriptRemovesItself) {
    const Cycle cycle = GetParam();
    if (cycle.utf8Console != (GetOEMCP() == CP_UTF8)) {
        GTEST_SKIP() << "needs a console code page " << (cycle.utf8Console ? "" : "other than ")
                     << "UTF-8";
    }
    ASSERT_NO_FATAL_FAILURE(install(cycle.folder, cycle.toolkitInSystemDir));
    const std::string report = destDir_ + "\\report.txt";
    if (cycle.reportInFolder) {
        writeBytes(report, "the calculator's report\r\n");
    }
    const std::string planted = tempDir() + "delprog.bat";
    const std::string marker = windowsPath(ZOLVAN_E2E_WORK_DIR) + "\\planted-script-ran.txt";
    const std::string plantedText = "@echo off\r\necho ran> \"" + marker + "\"\r\n";
    DeleteFileW(win::widen(marker).c_str());
    if (cycle.hostileScript) {
        writeBytes(planted, plantedText);
    }
    // The user's own shortcuts of that name are not the installation's.
    for (const std::string &link : usersOwnShortcutFiles()) {
        writeBytes(link, "the user's own shortcut");
    }
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());

    // A run after the first names none of what the first removed; once the
    // library is gone too, it finds nothing left and says so.
    const std::string library = setup::joinPath(win::systemFolder(), setup::kToolkitFile);
    const std::vector<std::string> kept =
        cycle.reportInFolder ? std::vector<std::string>{"report.txt"} : std::vector<std::string>{};
    std::vector<std::string> expectedLog;
    for (int run = 0; run < cycle.runs; ++run) {
        if (run > 0 && cycle.answerOk) {
            ASSERT_TRUE(waitUntil([&] { return !exists(library); }, kScriptDeadline))
                << "the first run's script did not delete the library";
        }
        const bool libraryThere = exists(library);
        const bool nothingLeft = run > 0 && !libraryThere;
        ASSERT_NO_FATAL_FAILURE(
            removeOnce(libraryThere ? std::optional(cycle.answerOk) : std::nullopt,
                       nothingLeft ? std::vector<std::string>{} : kept));
        const std::vector<std::string> oneRun = nothingLeft
                                                    ? std::vector<std::string>{kNothingLeftLine}
                                                    : runLog(run == 0, keptLog(destDir_, kept));
        expectedLog.insert(expectedLog.end(), oneRun.begin(), oneRun.end());
        HWND list = control(window_, List1);
        waitUntil([&] { return listItems(list).size() == expectedLog.size(); });
        EXPECT_EQ(listItems(list), expectedLog);
    }
    if (std::string(cycle.name) == "Ok") {
        photograph(window_, "uninstaller");
    } else if (std::string(cycle.name) == "ReportKeepsFolderOverTwoRuns") {
        photograph(window_, "uninstaller-second-run");
    } else if (std::string(cycle.name) == "SecondRunFindsNothingLeft") {
        photograph(window_, "uninstaller-nothing-left");
    }
    EXPECT_TRUE(app_.running()) << "the window stays open after a removal";
    click(control(window_, Command2));
    ASSERT_TRUE(app_.waitForExit()) << "\"Выход\" did not end the program";

    const std::string uninstaller = setup::joinPath(destDir_, setup::kUninstallerFile);
    const bool finished = waitUntil(
        [&] {
            return !exists(uninstaller) && exists(destDir_) == cycle.reportInFolder &&
                   newEntries(tempBefore).empty();
        },
        kScriptDeadline);
    EXPECT_TRUE(finished) << "the script did not finish in time";

    for (std::string_view name : setup::kUninstallerDeletedFiles) {
        EXPECT_FALSE(exists(setup::joinPath(destDir_, name))) << name;
    }
    EXPECT_FALSE(exists(uninstaller));
    EXPECT_EQ(exists(destDir_), cycle.reportInFolder);
    EXPECT_EQ(exists(report), cycle.reportInFolder);
    for (std::string_view key : setup::kRegistryKeysToDelete) {
        EXPECT_FALSE(keyExists(key)) << key;
    }
    // Without the library the shortcuts go by their paths.
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    for (const std::string &link : usersOwnShortcutFiles()) {
        EXPECT_EQ(readBytes(link), "the user's own shortcut") << link;
    }
    EXPECT_EQ(readBytes(setup::joinPath(win::systemFolder(), kRuntimeFile)),
              "the system's own runtime");
    if (cycle.toolkitInSystemDir) {
        EXPECT_EQ(exists(setup::joinPath(win::systemFolder(), setup::kToolkitFile)),
                  !cycle.answerOk);
    }
    EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{}) << "left in " << tempDir();
    if (cycle.hostileScript) {
        EXPECT_FALSE(exists(marker)) << "the planted delprog.bat was run";
        EXPECT_EQ(readBytes(planted), plantedText) << "the planted delprog.bat was changed";
        DeleteFileW(win::widen(planted).c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uninstaller, RemovalCycle,
    ::testing::Values(
        Cycle{"Ok", "ZOLVAN-e2e-ok", true, true, false, 1, true},
        Cycle{"Cancel", "ZOLVAN-e2e-cancel", false},
        Cycle{"CyrillicAmpersandPercent", "Мои & 100% сварка", true},
        Cycle{"ReportKeepsFolderOverTwoRuns", "ZOLVAN-e2e-report", false, true, true, 2},
        Cycle{"SecondRunFindsNothingLeft", "ZOLVAN-e2e-twice", true, true, false, 2},
        Cycle{"NoToolkitLibrary", "ZOLVAN-e2e-nolib", false, false},
        Cycle{"Utf8ConsoleCodePage", "Мои & 100% сварка Ω", true, true, false, 1, false, true}),
    [](const ::testing::TestParamInfo<Cycle> &info) { return std::string(info.param.name); });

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

// A double click on "Начать" removes once: its second click, queued while
// the first runs, starts no second removal.
TEST_F(UninstallerTest, ADoubleClickOnStartRemovesOnce) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-double", true));
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    HWND button = control(window_, Command1);
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
        PostMessageW(button, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
    }
    const MessageBoxView question = nextBox();
    EXPECT_EQ(question.text, libraryQuestion("VB5StKit.dll"));
    answerAndWait(question, IDOK);
    ASSERT_TRUE(waitForMessageLoop(window_));
    EXPECT_FALSE(findMessageBox(app_.id())) << "a second removal began";
    EXPECT_EQ(listItems(control(window_, List1)), runLog());
    EXPECT_EQ(newEntries(tempBefore).size(), 1u) << "more than one script";
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
}

// Leaving before "Начать", by the button or the close box, removes nothing.
class LeaveFirst : public UninstallerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeaveFirst, RemovesNothing) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-leave", true));
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    if (GetParam()) {
        click(control(window_, Command2));
    } else {
        PostMessageW(window_, WM_CLOSE, 0, 0);
    }
    ASSERT_TRUE(app_.waitForExit());
    expectNothingRemoved();
    EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Uninstaller, LeaveFirst, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "ByExitButton" : "ByCloseBox";
                         });

// Batch files named like the programs the script runs, each leaving a marker
// behind when it runs.
class PlantedPrograms {
public:
    explicit PlantedPrograms(const std::vector<std::string> &folders) {
        const std::string work = windowsPath(ZOLVAN_E2E_WORK_DIR);
        fs::create_directories(fsPath(work));
        for (const std::string &folder : folders) {
            for (const char *name : {"ping.bat", "ping.cmd", "cmd.bat", "cmd.cmd"}) {
                const std::string marker =
                    work + "\\planted-" + std::to_string(markers_.size()) + "-" + name + ".ran";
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
        inInstallFolder
            ? std::vector<std::string>{destDir_}
            : std::vector<std::string>{temp.substr(0, temp.size() - 1),
                                       scriptsDir().substr(0, scriptsDir().size() - 1)});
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

// A program file that cannot go, the calculator running from it, stops the
// removal before any file goes: the log says which stays and why, a box says
// so, and everything stays as it was, read-only files too, so that a run once
// the program is closed removes everything. A read-only file goes then.
TEST_F(UninstallerTest, AFileInUseStopsTheRemovalBeforeAnyFileGoes) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-in-use", true));
    const std::string calculatorFile = setup::joinPath(destDir_, setup::kCalculatorFile);
    fs::copy_file(fsPath(ownFolder() + "\\zolvan.exe"), fsPath(calculatorFile),
                  fs::copy_options::overwrite_existing);
    const std::string licence = setup::joinPath(destDir_, setup::kLicenceFile);
    ASSERT_TRUE(SetFileAttributesW(win::widen(licence).c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string work = windowsPath(ZOLVAN_E2E_WORK_DIR);
    auto [running, main] = startCalculator(calculatorFile, work + "\\calculator.log");
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());

    click(control(window_, Command1));
    const MessageBoxView box = nextBox();
    EXPECT_EQ(box.text, "Не все файлы программы можно удалить:\r\nzolvan.exe: Закройте программу "
                        "и повторите удаление\r\n\r\nНичего не удалено, чтобы удаление можно "
                        "было повторить.");
    EXPECT_EQ(box.caption, "ZOLVAN");
    EXPECT_TRUE(box.hasIcon);
    photograph(box.window, "uninstaller-file-in-use");
    answer(box, IDOK);
    ASSERT_TRUE(waitForClose(box));
    EXPECT_EQ(listItems(control(window_, List1)),
              (std::vector<std::string>{"Удаление файлов: ", "     - zolvan.exe не удален:",
                                        "       Закройте программу и повторите удаление"}));
    photograph(window_, "uninstaller-file-in-use-log");
    expectNothingRemoved();
    EXPECT_EQ(GetFileAttributesW(win::widen(licence).c_str()) & FILE_ATTRIBUTE_READONLY,
              DWORD(FILE_ATTRIBUTE_READONLY))
        << "the read-only licence lost its attribute";
    click(control(window_, Command2));
    ASSERT_TRUE(app_.waitForExit());
    EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{}) << "a script was left";

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(running.waitForExit());
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(removeOnce(true));
    EXPECT_EQ(listItems(control(window_, List1)), runLog());
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
    for (std::string_view key : setup::kRegistryKeysToDelete) {
        EXPECT_FALSE(keyExists(key)) << key;
    }
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    EXPECT_FALSE(exists(setup::joinPath(win::systemFolder(), setup::kToolkitFile)));
}

// The calculator a reinstall set aside while it ran: while it still runs the
// removal stops, naming it; once it has ended, "Начать" again in the same
// window removes it with everything else, without a word of its own.
TEST_F(UninstallerTest, TheSetAsideCalculatorGoesOnceItHasEnded) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-set-aside", true));
    const std::string setAside = setup::joinPath(destDir_, setup::kCalculatorFile) + ".zolvan-old";
    fs::copy_file(fsPath(ownFolder() + "\\zolvan.exe"), fsPath(setAside));
    const std::string work = windowsPath(ZOLVAN_E2E_WORK_DIR);
    auto [running, main] = startCalculator(setAside, work + "\\calculator.log");
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());

    click(control(window_, Command1));
    const MessageBoxView box = nextBox();
    EXPECT_EQ(box.text, "Не все файлы программы можно удалить:\r\nzolvan.exe.zolvan-old: "
                        "Закройте программу и повторите удаление\r\n\r\nНичего не удалено, "
                        "чтобы удаление можно было повторить.");
    answerAndWait(box, IDOK);
    expectNothingRemoved();

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(running.waitForExit());
    ASSERT_NO_FATAL_FAILURE(removeOnce(true));
    HWND list = control(window_, List1);
    std::vector<std::string> expected = {
        "Удаление файлов: ", "     - zolvan.exe.zolvan-old не удален:",
        "       Закройте программу и повторите удаление"};
    const std::vector<std::string> second = runLog();
    expected.insert(expected.end(), second.begin(), second.end());
    waitUntil([&] { return listItems(list).size() == expected.size(); });
    EXPECT_EQ(listItems(list), expected);
    EXPECT_FALSE(exists(setAside));
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
}

// An earlier build's VB5StKit.dll, which the installer leaves in the system
// folder, resolved the user's own folders: it is never called, and the
// all-users shortcuts go by their paths while the user's own stay.
TEST_F(UninstallerTest, AnEarlierBuildsLibraryIsNeverCalled) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-earlier", true));
    fs::copy_file(fsPath(ownFolder() + "\\earlier_toolkit.dll"),
                  fsPath(setup::joinPath(win::systemFolder(), setup::kToolkitFile)),
                  fs::copy_options::overwrite_existing);
    for (const std::string &link : usersOwnShortcutFiles()) {
        writeBytes(link, "the user's own shortcut");
    }
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(removeOnce(false));
    EXPECT_EQ(listItems(control(window_, List1)), runLog());
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    for (const std::string &link : usersOwnShortcutFiles()) {
        EXPECT_EQ(readBytes(link), "the user's own shortcut") << link;
    }
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
}

// Where the uninstaller is not its entry's, or its folder is not one only
// administrators can change, it removes nothing and its box says why.
TEST_F(UninstallerTest, OutsideItsEntrysTrustedFolderItRemovesNothing) {
    struct Case {
        const char *name; // also the screenshot's
        // Lays the case out after the installation; gives the folder the
        // uninstaller starts from.
        std::function<std::string(const std::string &destDir)> arrange;
        std::function<bool(const std::string &box, const std::string &from)> expected;
    };
    const std::string copy = "C:\\uninstaller-e2e-copy";
    const FolderRemovedAtEnd copyRemoved{copy};
    const std::string nothing = "\r\nНичего не удалено.";
    const std::vector<Case> cases = {
        {"copy-in-another-folder",
         [&](const std::string &destDir) {
             fs::create_directories(fsPath(copy));
             for (const char *name : {"\\UninstallZOLVAN.exe", "\\zolvan.exe", "\\Help.chm"}) {
                 fs::copy_file(fsPath(destDir + name), fsPath(copy + name));
             }
             return copy;
         },
         [&](const std::string &box, const std::string &from) {
             return box == "ZOLVAN установлена в папку \"" + destDir_ +
                               "\", а эта программа удаления запущена из папки \"" + from +
                               "\". Удалить установку может только программа удаления из ее "
                               "папки." +
                               nothing;
         }},
        {"no-entry",
         [](const std::string &destDir) {
             RegDeleteKeyW(HKEY_LOCAL_MACHINE, win::widen(setup::kUninstallKey).c_str());
             return destDir;
         },
         [&](const std::string &box, const std::string &) {
             return box == "В реестре нет записи об установке ZOLVAN. Программа удаления удаляет "
                           "только установку, которую называет эта запись." +
                               nothing;
         }},
        {"folder-everyone-may-change",
         [](const std::string &destDir) {
             letEveryoneChange(destDir);
             return destDir;
         },
         [&](const std::string &box, const std::string &from) {
             return box.starts_with("Программа удаления не тронет папку \"" + from +
                                    "\": ее может изменить ") &&
                    box.ends_with(", а не только администраторы." + nothing);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-misplaced", true));
        const std::string from = c.arrange(destDir_);
        const std::set<std::string> tempBefore = tempEntries();
        const std::vector<std::string> before = folderEntries(from);
        app_ = Process::start(setup::joinPath(from, setup::kUninstallerFile), from,
                              windowsPath(ZOLVAN_E2E_WORK_DIR) + "\\uninstaller.log");
        window_ = waitForTopWindow(app_.id(), kWindowClass, kCaption);
        ASSERT_NE(window_, nullptr);
        click(control(window_, Command1));
        const MessageBoxView box = nextBox();
        EXPECT_TRUE(c.expected(box.text, from)) << box.text;
        EXPECT_EQ(box.caption, "ZOLVAN");
        EXPECT_TRUE(box.hasIcon);
        photograph(box.window, std::string("uninstaller-refused-") + c.name);
        answerAndWait(box, IDOK);
        EXPECT_EQ(listItems(control(window_, List1)), std::vector<std::string>{});
        click(control(window_, Command2));
        ASSERT_TRUE(app_.waitForExit());
        EXPECT_EQ(folderEntries(from), before);
        for (const setup::PayloadWrite &write : setup::destDirWrites(destDir_)) {
            EXPECT_TRUE(exists(write.path)) << write.path;
        }
        for (const std::string &link : shortcutFiles()) {
            EXPECT_TRUE(exists(link)) << link;
        }
        EXPECT_TRUE(keyExists(setup::kProgramKey));
        EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{});
        fs::remove_all(fsPath(copy));
    }
}

// A path where someone else may replace a folder above the uninstaller's
// is refused as the installer refuses it.
TEST_F(UninstallerTest, AFolderUnderOneOthersMayChangeIsRefused) {
    const std::string open = "C:\\uninstaller-e2e-open";
    const FolderRemovedAtEnd openRemoved{open};
    ASSERT_NO_FATAL_FAILURE(installAt(open + "\\ZOLVAN", true));
    letEveryoneChange(open);
    ASSERT_NO_FATAL_FAILURE(start());
    click(control(window_, Command1));
    const MessageBoxView box = nextBox();
    const std::string expected = "Программа удаления не тронет папку \"" + destDir_ +
                                 "\": папку \"" + open +
                                 "\" на пути к ней может удалить или подменить ";
    EXPECT_EQ(box.text.substr(0, expected.size()), expected) << box.text;
    EXPECT_TRUE(box.text.ends_with(", а не только администраторы.\r\nНичего не удалено."))
        << box.text;
    answerAndWait(box, IDOK);
    click(control(window_, Command2));
    ASSERT_TRUE(app_.waitForExit());
    expectNothingRemoved();
}

// An uninstaller ended by force while it asks leaves its script, never
// started, in its folder; the next run removes that folder with the rest.
TEST_F(UninstallerTest, WhatAnUninstallerEndedByForceLeftGoesWithTheNextRun) {
    ASSERT_NO_FATAL_FAILURE(install("ZOLVAN-e2e-ended", true));
    const std::set<std::string> tempBefore = tempEntries();
    ASSERT_NO_FATAL_FAILURE(start());
    click(control(window_, Command1));
    nextBox(); // the question
    app_.terminate();
    ASSERT_TRUE(app_.waitForExit());
    ASSERT_EQ(newEntries(tempBefore).size(), 1u) << "the ended run left no script";

    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(removeOnce(true));
    EXPECT_TRUE(exitAndWaitForScript([&] {
        return !exists(destDir_) && newEntries(tempBefore).empty();
    })) << "the script did not finish in time";
    EXPECT_EQ(newEntries(tempBefore), std::set<std::string>{}) << "left in " << scriptsDir();
}

} // namespace
} // namespace zolvan::e2e
