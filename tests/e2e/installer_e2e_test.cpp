// The setup wizard driven under Wine as a user would: each test copies
// InstallZOLVAN.exe into a fresh setup folder and starts it there. What the
// test starts is the launcher; the wizard's windows belong to the worker,
// the process the launcher started with administrator rights.
#include "calculator/app/control_ids.h"
#include "tests/driver/message_box.h"
#include "tests/e2e/e2e_calculator.h"
#include "tests/e2e/e2e_files.h"
#include "tests/driver/process.h"
#include "tests/driver/screenshot.h"
#include "tests/driver/window.h"
#include "tests/e2e/e2e_security.h"
#include "installer/app/step_ids.h"
#include "installer/core/launcher.h"
#include "common/encoding.h"
#include "uninstaller/app/uninstall_window_controls.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <gtest/gtest.h>

#include <aclapi.h>
#include <knownfolders.h>
#include <sddl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace zolvan::e2e {
namespace {

using namespace zolvan::installer;
using namespace zolvan::driver;
namespace fs = std::filesystem;

const std::string kStepClass = win::narrow(kStepWindowClass);
const std::string kDestDir = "C:\\Program Files\\ZOLVAN-e2e";
const std::string kShortcutFile = "\\Shortcut to ZOLVAN.lnk";
const std::wstring kProgramKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\ZOLVAN";
const std::wstring kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOLVAN";

std::string systemFolder() {
    wchar_t path[MAX_PATH] = {};
    GetSystemDirectoryW(path, MAX_PATH);
    return win::narrow(path);
}

// The places the three step-3 options put their shortcut: the all-users
// folders of this per-machine install.
std::vector<std::string> shortcutFiles() {
    return {knownFolder(FOLDERID_PublicDesktop) + kShortcutFile,
            knownFolder(FOLDERID_CommonPrograms) + kShortcutFile,
            knownFolder(FOLDERID_CommonStartup) + kShortcutFile};
}

// The same places in the user's own profile, which the elevated installer
// never writes.
std::vector<std::string> usersOwnShortcutFiles() {
    return {knownFolder(FOLDERID_Desktop) + kShortcutFile,
            knownFolder(FOLDERID_Programs) + kShortcutFile,
            knownFolder(FOLDERID_Startup) + kShortcutFile};
}

std::string shortcutTarget(const std::string &linkPath) {
    IShellLinkW *link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&link)))) {
        throw std::runtime_error("no shell link object");
    }
    IPersistFile *file = nullptr;
    wchar_t target[MAX_PATH] = {};
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))) {
        if (SUCCEEDED(file->Load(win::widen(linkPath).c_str(), STGM_READ))) {
            link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        }
        file->Release();
    }
    link->Release();
    return win::narrow(target);
}

// The text of a registry value and its stored length in bytes.
std::pair<std::string, DWORD> registryText(const std::wstring &key, const wchar_t *name) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, data,
                     &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return {"<missing>", 0};
    }
    return {win::narrow(data), size};
}

bool registryKeyExists(const std::wstring &key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(handle);
    return true;
}

// A payload item as the installer carries it.
std::string payloadItem(const std::string &installer, int item) {
    HMODULE module = LoadLibraryExW(win::widen(installer).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        throw std::runtime_error("cannot open " + installer);
    }
    const HRSRC found = FindResourceExW(module, L"CUSTOM", MAKEINTRESOURCEW(item),
                                        MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    std::string bytes;
    if (found) {
        const auto *data = static_cast<const char *>(LockResource(LoadResource(module, found)));
        bytes.assign(data, SizeofResource(module, found));
    }
    FreeLibrary(module);
    if (bytes.empty()) {
        throw std::runtime_error("no payload item " + std::to_string(item));
    }
    return bytes;
}

// Visible top-level windows of `className` in any process.
std::vector<HWND> anyTopWindows(const std::wstring &className) {
    struct Search {
        std::wstring className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto &s = *reinterpret_cast<Search *>(param);
            wchar_t name[256] = {};
            GetClassNameW(window, name, 256);
            if (IsWindowVisible(window) && s.className == name) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Closes what was opened after "Finish", as a user would, and waits until
// its program has ended, so that no later test meets it. Gives the process
// that started it; nothing when no window appeared.
std::optional<DWORD> closeOpenedWindow(const std::wstring &className) {
    const HWND window = waitFor([&]() -> HWND {
        const auto found = anyTopWindows(className);
        return found.empty() ? nullptr : found.front();
    });
    if (!window) {
        return std::nullopt;
    }
    const Process program = Process::owning(window);
    const std::optional<DWORD> parent = Process::parentOf(program.id());
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.waitForExit()) << win::narrow(className) << " did not end when closed";
    return parent.value_or(0);
}

// What the installation leaves outside its setup folder, removed so that
// every test starts from a clean machine.
void removeInstallation() {
    std::error_code ignored;
    clearAttributesIn(kDestDir);
    fs::remove_all(fsPath(kDestDir), ignored);
    for (const auto &links : {shortcutFiles(), usersOwnShortcutFiles()}) {
        for (const std::string &link : links) {
            fs::remove(fsPath(link), ignored);
        }
    }
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kProgramKey.c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kUninstallKey.c_str());
    for (const char *library : {"\\msvbvm60.dll", "\\VB5StKit.dll"}) {
        fs::remove(fsPath(systemFolder() + library), ignored);
    }
}

// An existing program folder as an administrator makes one: owned by the
// administrators, changed by no one else.
void makeTrustedFolder(const std::string &path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", SDDL_REVISION_1,
        &descriptor, nullptr));
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    const BOOL made = CreateDirectoryW(win::widen(path).c_str(), &security);
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    ASSERT_TRUE(made) << path << ": " << error;
}

struct Ticks {
    bool desktop = false, programs = false, startup = false;
    bool readMe = false, run = false;
};

class InstallerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

    void SetUp() override {
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds "/", which no folder name may.
        std::replace(name_.begin(), name_.end(), '/', '-');
        // The installer's folder, in the lane's prefix: the folders above a
        // destination made under it are the prefix's own, whatever lies
        // above the checkout (a /tmp that everyone may change would refuse
        // every such destination).
        folder_ = "C:\\installer-e2e-work\\" + name_;
        clearAttributesIn(folder_);
        fs::remove_all(fsPath(folder_));
        fs::create_directories(fsPath(folder_));
        fs::copy_file(fsPath(ownFolder() + "\\" + program()), fsPath(installer()));
        removeInstallation();
    }

    // The installer a test runs.
    virtual std::string program() const { return "InstallZOLVAN.exe"; }

    void TearDown() override {
        if (HasFailure()) {
            // The whole screen, so that a box over the window shows too.
            const std::string shot = screenshotPath("failed-" + name_);
            try {
                saveScreenshot(GetDesktopWindow(), shot);
            } catch (const std::exception &error) {
                std::cerr << error.what() << '\n';
            }
            std::cerr << "kept for diagnosis: " << folder_ << " (in the lane's prefix) and " << shot
                      << '\n';
        }
        // The worker first: the launcher waits for it.
        worker_.terminate();
        launcher_.terminate();
        removeInstallation();
        if (!HasFailure()) {
            std::error_code ignored;
            fs::remove_all(fsPath(folder_), ignored);
        }
    }

    std::string installer() const { return folder_ + "\\" + program(); }

    // The step window `step` if the worker shows it now.
    HWND stepShown(int step) const {
        for (HWND window : topWindows(worker_.id(), kStepClass)) {
            if (caption(window).ends_with("Шаг " + std::to_string(step))) {
                return window;
            }
        }
        return nullptr;
    }

    // After a click that leads to step `step` unless a box stops it: that
    // step, or nothing when a box came.
    HWND stepOrBox(int step) const {
        HWND next = nullptr;
        if (!waitUntil([&] { return hasDialog(worker_.id()) || (next = stepShown(step)); })) {
            throw std::runtime_error("neither step " + std::to_string(step) + " nor a box came");
        }
        return next ? waitForStep(step) : nullptr;
    }

    // The launcher, and the worker it starts; the launcher's output goes to
    // `log` beside it.
    HWND start(const std::string &log = "output.log") {
        startLauncher(log);
        return waitForStep(1);
    }
    void startLauncher(const std::string &log = "output.log") {
        launcher_ = Process::start(installer(), folder_, folder_ + "\\" + log);
        worker_ = Process::childOf(launcher_.id());
    }

    HWND waitForStep(int step) const {
        const std::string title = "Установка  ZOLVAN v 1.0 Шаг " + std::to_string(step);
        HWND window = waitForTopWindow(worker_.id(), kStepClass, title);
        if (!window) {
            throw std::runtime_error("the window \"" + title + "\" did not appear");
        }
        // The window it replaced is gone by the time the new one is in use.
        waitUntil([&] { return topWindows(worker_.id(), kStepClass).size() == 1; });
        return window;
    }

    // The worker's, which shows every box of the wizard.
    MessageBoxView nextBox() const { return nextBoxOf(worker_.id()); }

    // Both processes ended, the launcher with `exitCode`.
    void expectEnd(DWORD exitCode) const {
        ASSERT_TRUE(worker_.waitForExit()) << "the worker did not end";
        ASSERT_TRUE(launcher_.waitForExit()) << "the launcher did not end";
        EXPECT_EQ(launcher_.exitCode(), exitCode);
    }

    static MessageBoxView nextBoxOf(DWORD pid) {
        auto box = waitForMessageBox(pid);
        if (!box) {
            throw std::runtime_error("no message box appeared");
        }
        return *box;
    }

    static void tick(HWND box) {
        click(box);
        if (!waitUntil([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; })) {
            throw std::runtime_error("the box \"" + text(box) + "\" did not get ticked");
        }
    }

    // "Принимаю", then "Дальше".
    HWND acceptAndGoOn(HWND step1) const {
        click(control(step1, Command2));
        if (!waitUntil([&] { return isEnabled(control(step1, Command1)); })) {
            throw std::runtime_error("\"Дальше\" stayed disabled after \"Принимаю\"");
        }
        click(control(step1, Command1));
        return waitForStep(2);
    }

    // Step 2 with `destDir`, answering the question to create it with OK.
    HWND copyTo(HWND step2, const std::string &destDir, const std::string &shotName = {}) const {
        setText(control(step2, Text1), destDir);
        click(control(step2, Command2));
        if (!exists(destDir)) {
            const MessageBoxView question = nextBox();
            EXPECT_EQ(question.caption, "Создать?");
            EXPECT_EQ(question.text, "Такая папка не существует. Создать?");
            EXPECT_EQ(question.buttons, (std::vector<int>{IDOK, IDCANCEL}));
            EXPECT_FALSE(question.hasIcon);
            answerAndWait(question, IDOK);
        }
        if (!shotName.empty()) {
            // Taken while the files are copied, when the bar and the file show;
            // the window may already have made way for step 3.
            HWND copying = GetDlgItem(step2, Label4);
            if (waitUntil([&] { return caption(copying) != " "; }, 10s) && IsWindow(step2)) {
                try {
                    // Not repainted first: the window answers no message while it copies.
                    saveScreenshot(step2, screenshotPath(shotName));
                } catch (const std::exception &error) {
                    std::cerr << "no picture of the copying: " << error.what() << '\n';
                }
            }
        }
        return waitForStep(3);
    }

    // The whole wizard from step 1 to "Finish"; waits for the installer to
    // end. `atStep4` runs while step 4 is shown.
    void install(const Ticks &ticks, bool screenshots = false,
                 const std::string &destDir = kDestDir, const std::function<void()> &atStep4 = {}) {
        HWND step1 = start();
        if (screenshots) {
            photograph(step1, "installer-step1");
        }
        HWND step2 = acceptAndGoOn(step1);
        if (screenshots) {
            photograph(step2, "installer-step2");
        }
        HWND step3 = copyTo(step2, destDir, screenshots ? "installer-step2-copying" : "");
        const std::pair<bool, int> shortcuts[] = {
            {ticks.desktop, Check1}, {ticks.programs, Check2}, {ticks.startup, Check3}};
        for (const auto &[wanted, id] : shortcuts) {
            if (wanted) {
                tick(control(step3, id));
            }
        }
        if (screenshots) {
            photograph(step3, "installer-step3");
        }
        click(control(step3, Command2));
        HWND step4 = waitForStep(4);
        for (const auto &[wanted, id] : {std::pair{ticks.readMe, Check1}, {ticks.run, Check2}}) {
            if (wanted) {
                tick(control(step4, id));
            }
        }
        if (screenshots) {
            photograph(step4, "installer-step4");
        }
        if (atStep4) {
            atStep4();
        }
        click(control(step4, Command1));
        expectEnd(0);
    }

    // The uninstaller installed in `destDir`: "Начать", the library may go,
    // the last box names the user's file `kept` when it keeps the folder,
    // "Выход"; its script then goes on alone.
    void uninstall(const std::string &destDir, const std::string &kept = {}) const {
        Process uninstaller = Process::start(destDir + "\\UninstallZOLVAN.exe", destDir,
                                             folder_ + "\\uninstaller.log");
        HWND window = waitForTopWindow(uninstaller.id(), "ZolvanUninstaller", "Удаление ZOLVAN");
        ASSERT_NE(window, nullptr) << "the installed uninstaller did not open";
        click(control(window, uninstaller::Command1));
        answerAndWait(nextBoxOf(uninstaller.id()), IDOK);
        if (!kept.empty()) {
            const MessageBoxView box = nextBoxOf(uninstaller.id());
            EXPECT_EQ(box.text, "Папка \"" + destDir +
                                    "\" не будет удалена, потому что в ней ваши файлы:\r\n" + kept);
            answerAndWait(box, IDOK);
        }
        click(control(window, uninstaller::Command2));
        ASSERT_TRUE(uninstaller.waitForExit());
    }

    std::string name_;
    std::string folder_;
    Process launcher_;
    Process worker_;
};

// The process of the desktop shell, which opens what an elevated launcher
// asks it to. Wine names no shell window; its desktop window is the shell's.
DWORD desktopShellProcess() {
    const HWND shell = GetShellWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(shell ? shell : GetDesktopWindow(), &pid);
    return pid;
}

// A fresh Wine prefix knows the text editor (txtfile) but may not tie ".txt"
// to it; the tie is made while a test needs it (Wine's HKEY_CLASSES_ROOT
// shows the machine's classes only).
class TextFileAssociation {
public:
    TextFileAssociation() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L".txt", 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
            return;
        }
        const wchar_t kind[] = L"txtfile";
        made_ = RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, nullptr, REG_SZ, kind, sizeof kind) ==
                ERROR_SUCCESS;
    }
    ~TextFileAssociation() {
        if (made_) {
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        }
    }
    TextFileAssociation(const TextFileAssociation &) = delete;
    TextFileAssociation &operator=(const TextFileAssociation &) = delete;

private:
    static constexpr const wchar_t *kKey = L"Software\\Classes\\.txt";
    bool made_ = false;
};

// The files the system is to remove at its next start; what a test adds
// there is taken away again at its end.
class PendingRemovals {
public:
    PendingRemovals() : before_(read()) {}
    ~PendingRemovals() {
        if (before_.empty()) {
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue);
        } else {
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_MULTI_SZ, before_.data(),
                            DWORD(before_.size() * sizeof(wchar_t)));
        }
    }
    PendingRemovals(const PendingRemovals &) = delete;
    PendingRemovals &operator=(const PendingRemovals &) = delete;

    // Whether `path` is named there to be deleted (renamed to nothing).
    bool names(const std::string &path) const {
        const std::wstring all = read();
        const std::wstring wanted = L"\\??\\" + win::widen(path);
        for (std::size_t at = 0; at < all.size();) {
            const std::wstring from(all.c_str() + at);
            at += from.size() + 1;
            const std::wstring to = at < all.size() ? std::wstring(all.c_str() + at) : L"";
            at += to.size() + 1;
            if (CompareStringOrdinal(from.c_str(), -1, wanted.c_str(), -1, TRUE) == CSTR_EQUAL &&
                to.empty()) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr const wchar_t *kKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
    static constexpr const wchar_t *kValue = L"PendingFileRenameOperations";

    static std::wstring read() {
        DWORD size = 0;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_MULTI_SZ, nullptr, nullptr,
                         &size) != ERROR_SUCCESS) {
            return {};
        }
        std::wstring value(size / sizeof(wchar_t), L'\0');
        if (RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_MULTI_SZ, nullptr,
                         value.data(), &size) != ERROR_SUCCESS) {
            return {};
        }
        value.resize(size / sizeof(wchar_t));
        return value;
    }

    std::wstring before_;
};

// A registry text as the installer stores it: with its terminating zero.
std::pair<std::string, DWORD> storedText(const std::string &text) {
    return {text, DWORD((utf8ToUtf16(text).size() + 1) * 2)};
}

void expectRegistryFor(const std::string &destDir) {
    EXPECT_EQ(registryText(kProgramKey, L"ZOLVAN"), storedText(destDir + "\\zolvan.exe"));
    EXPECT_EQ(registryText(kUninstallKey, L"DisplayName"), storedText("ZOLVAN(только удаление)"));
    EXPECT_EQ(registryText(kUninstallKey, L"UninstallString"),
              storedText("\"" + destDir + "\\UninstallZOLVAN.exe\""));
}

void expectOnlyAdministratorsMayChange(const std::string &path) {
    const std::string owner = ownerSid(path);
    for (const AccessEntry &entry : allowedEntries(path)) {
        EXPECT_TRUE(!grantsChange(entry.mask) || isAdministrative(entry.sid, owner))
            << path << " lets " << entry.sid << " change it (rights " << std::hex << entry.mask
            << ", owner " << owner << ")";
    }
}

// As Program Files: the administrators and SYSTEM, the users may read and
// run it, and no one else may do anything with it.
void expectProgramFolderPermissions(const std::string &path) {
    const std::string owner = ownerSid(path);
    const std::vector<AccessEntry> entries = allowedEntries(path);
    EXPECT_FALSE(entries.empty()) << path;
    for (const AccessEntry &entry : entries) {
        EXPECT_TRUE(isAdministrative(entry.sid, owner) ||
                    (entry.sid == "S-1-5-32-545" && !grantsChange(entry.mask)))
            << path << " lets " << entry.sid << " in (rights " << std::hex << entry.mask
            << ", owner " << owner << ")";
    }
}

TEST_F(InstallerTest, CompleteInstallWithEveryOption) {
    const TextFileAssociation textFiles;
    const std::vector<std::string> besideBefore = {"InstallZOLVAN.exe"};
    ASSERT_EQ(folderEntries(folder_), besideBefore);
    // What the worker loaded while step 4 is shown, and its folder.
    std::string toolkit;
    install({true, true, true, true, true}, true, kDestDir, [&] {
        for (const std::string &module : worker_.modules()) {
            if (fsPath(module).filename() == L"VB5StKit.dll") {
                toolkit = module;
            }
        }
        ASSERT_FALSE(toolkit.empty()) << "the worker has no VB5StKit.dll loaded";
        EXPECT_TRUE(readBytes(toolkit) == payloadItem(installer(), 106));
        // In a folder of its own in the Windows folder's Temp, which only
        // SYSTEM and the administrators may use.
        const fs::path folder = fsPath(toolkit).parent_path();
        wchar_t windows[MAX_PATH] = {};
        GetSystemWindowsDirectoryW(windows, MAX_PATH);
        EXPECT_EQ(CompareStringOrdinal(folder.parent_path().c_str(), -1,
                                       (std::wstring(windows) + L"\\Temp").c_str(), -1, TRUE),
                  CSTR_EQUAL)
            << toolkit;
        const std::string owner = ownerSid(win::narrow(folder.wstring()));
        for (const AccessEntry &entry : allowedEntries(win::narrow(folder.wstring()))) {
            EXPECT_TRUE(isAdministrative(entry.sid, owner)) << toolkit << ": " << entry.sid;
        }
    });

    // The launcher is elevated here, as every process under Wine: both are
    // opened by the desktop shell's process, never by the launcher or the
    // worker with their rights: the readme in the text editor, the installed
    // calculator.
    const std::optional<DWORD> readme = closeOpenedWindow(L"Notepad");
    const std::optional<DWORD> calculator = closeOpenedWindow(L"ZolvanCalculator");
    const DWORD shell = desktopShellProcess();
    EXPECT_NE(shell, 0u) << "no desktop shell";
    EXPECT_NE(shell, launcher_.id());
    EXPECT_EQ(readme, shell) << "the readme was not opened so";
    EXPECT_EQ(calculator, shell) << "the calculator was not started so";
    // Nothing new beside the installer, and the private folder went with the worker.
    EXPECT_EQ(folderEntries(folder_),
              (std::vector<std::string>{"InstallZOLVAN.exe", "output.log"}));
    EXPECT_FALSE(exists(win::narrow(fsPath(toolkit).parent_path().wstring()))) << toolkit;

    const std::string bin = ownFolder();
    const std::pair<const char *, std::string> files[] = {
        {"\\zolvan.exe", readBytes(bin + "\\zolvan.exe")},
        {"\\Help.chm", readBytes(bin + "\\Help.chm")},
        {"\\Readme.txt", payloadItem(installer(), 103)},
        {"\\License.txt", payloadItem(installer(), 104)},
        {"\\UninstallZOLVAN.exe", readBytes(bin + "\\UninstallZOLVAN.exe")},
    };
    for (const auto &[name, expected] : files) {
        ASSERT_TRUE(exists(kDestDir + name)) << name;
        EXPECT_TRUE(readBytes(kDestDir + name) == expected) << name << " differs from the build";
    }
    // The library in the system folder is the one the installer carries.
    EXPECT_TRUE(readBytes(systemFolder() + "\\VB5StKit.dll") == payloadItem(installer(), 106));
    expectOnlyAdministratorsMayChange(systemFolder() + "\\VB5StKit.dll");

    expectRegistryFor(kDestDir);
    for (const std::string &link : shortcutFiles()) {
        ASSERT_TRUE(exists(link)) << link;
        EXPECT_EQ(shortcutTarget(link), kDestDir + "\\zolvan.exe") << link;
    }
    for (const std::string &link : usersOwnShortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }

    // The system's list of programs runs the value as a command line.
    std::wstring commandLine = win::widen(registryText(kUninstallKey, L"UninstallString").first);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &started));
    CloseHandle(started.hThread);
    HWND uninstaller =
        waitForTopWindow(started.dwProcessId, "ZolvanUninstaller", "Удаление ZOLVAN");
    EXPECT_NE(uninstaller, nullptr) << "the installed uninstaller did not open";
    if (uninstaller) {
        PostMessageW(uninstaller, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(started.hProcess, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, 1);
        ADD_FAILURE() << "the uninstaller did not end when closed";
    }
    CloseHandle(started.hProcess);
}

// msvbvm60.dll is neither taken from beside the installer nor touched in the
// system folder; nothing is opened.
TEST_F(InstallerTest, FinishWithNothingTickedOpensNothingAndLeavesMsvbvm60Alone) {
    const std::string systemRuntime = systemFolder() + "\\msvbvm60.dll";
    writeBytes(systemRuntime, "the system's own runtime");
    writeBytes(folder_ + "\\msvbvm60.dll", "the runtime beside the installer");
    install({});

    EXPECT_EQ(readBytes(systemRuntime), "the system's own runtime");
    EXPECT_EQ(readBytes(folder_ + "\\msvbvm60.dll"), "the runtime beside the installer");
    EXPECT_TRUE(exists(systemFolder() + "\\VB5StKit.dll"));
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    EXPECT_TRUE(registryKeyExists(kProgramKey));
    EXPECT_TRUE(registryKeyExists(kUninstallKey));
    EXPECT_EQ(Process::childrenOf(launcher_.id()), std::vector<DWORD>{})
        << "the launcher started something";
}

TEST_F(InstallerTest, LicenceMustBeAcceptedOnEveryFreshStepOne) {
    HWND step1 = start();
    std::string expected;
    for (const char *line : {
             "Программа ZOLVAN распространяется бесплатно.",
             "Разрешается свободно использовать, копировать и передавать ее другим без изменений.",
             "Программа предоставляется «как есть», без каких-либо гарантий.",
             "Автор не гарантирует, что результаты расчета подойдут для вашего трансформатора.",
             "Все работы с сетевым напряжением вы выполняете на свой страх и риск.",
             "Автор не несет ответственности за ущерб, причиненный использованием программы.",
             "Устанавливая программу, вы принимаете эти условия.",
         }) {
        expected += std::string(line) + "\r\n";
    }
    EXPECT_EQ(text(control(step1, Text1)), expected);
    // Shown from the installer's own image: nothing written beside it.
    EXPECT_EQ(folderEntries(folder_),
              (std::vector<std::string>{"InstallZOLVAN.exe", "output.log"}));
    EXPECT_FALSE(isEnabled(control(step1, Command1)));

    // The licence is read, not edited: a click into it puts the focus on
    // "Принимаю". Tab first takes the focus away from there, to "Дальше".
    click(control(step1, Command2));
    ASSERT_TRUE(waitUntil([&] { return isEnabled(control(step1, Command1)); }));
    PostMessageW(control(step1, Command2), WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(control(step1, Command2), WM_KEYUP, VK_TAB, 0);
    ASSERT_TRUE(waitUntil([&] { return focusedWindow(step1) == control(step1, Command1); }));
    PostMessageW(control(step1, Text1), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    PostMessageW(control(step1, Text1), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(waitUntil([&] { return focusedWindow(step1) == control(step1, Command2); }));

    HWND step2 = acceptAndGoOn(step1);
    click(control(step2, Command3));
    HWND again = waitForStep(1);
    EXPECT_FALSE(isEnabled(control(again, Command1))) << "a fresh step 1 must be accepted again";
    EXPECT_EQ(text(control(again, Text1)), expected);
    acceptAndGoOn(again);
}

TEST_F(InstallerTest, EachStepTakesThePlaceAndSizeOfTheOneItReplaces) {
    HWND step1 = start();
    const auto rectOf = [](HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return std::tuple{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    SetWindowPos(step1, nullptr, 40, 30, 700, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(rectOf(step1), std::tuple(40L, 30L, 700L, 480L));
    HWND step2 = acceptAndGoOn(step1);
    EXPECT_EQ(rectOf(step2), std::tuple(40L, 30L, 700L, 480L));

    // Step 2 starts with the system's Program Files folder and its drive's free space.
    EXPECT_EQ(text(control(step2, Text1)), "C:\\Program Files\\ZOLVAN");
    EXPECT_EQ(text(control(step2, Text1)), knownFolder(FOLDERID_ProgramFiles) + "\\ZOLVAN");
    const std::string freeSpace = text(control(step2, Label2));
    EXPECT_TRUE(freeSpace.starts_with("Доступно: ") && freeSpace.ends_with(" Mb") &&
                freeSpace != "Доступно: 0 Mb")
        << freeSpace;

    SetWindowPos(step2, nullptr, 90, 70, 620, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    click(control(step2, Command3));
    HWND back = waitForStep(1);
    EXPECT_EQ(rectOf(back), std::tuple(90L, 70L, 620L, 400L));
}

TEST_F(InstallerTest, GoingBackStartsEachStepAfresh) {
    HWND step3 = copyTo(acceptAndGoOn(start()), kDestDir);
    tick(control(step3, Check2));
    click(control(step3, Command2));
    HWND step4 = waitForStep(4);
    tick(control(step4, Check1));

    click(control(step4, Command2));
    step3 = waitForStep(3);
    for (const int id : {Check1, Check2, Check3}) {
        EXPECT_EQ(SendMessageW(control(step3, id), BM_GETCHECK, 0, 0), BST_UNCHECKED) << id;
    }
    click(control(step3, Command3));
    HWND step2 = waitForStep(2);
    // Installed and registered by step 2: that folder is proposed.
    EXPECT_EQ(text(control(step2, Text1)), kDestDir);
    EXPECT_EQ(text(control(step2, Label4)), " ");

    // The shortcut library is loaded since step 3; step 1 shows all the same.
    click(control(step2, Command3));
    HWND step1 = waitForStep(1);
    EXPECT_FALSE(findMessageBox(worker_.id())) << "going back to step 1 failed";
    EXPECT_FALSE(isEnabled(control(step1, Command1)));
    EXPECT_TRUE(worker_.running());
}

// The close box of any step ends the installer, worker and launcher, with
// nothing opened; the next start is not taken for a second copy.
TEST_F(InstallerTest, TheCloseBoxEndsTheInstaller) {
    HWND step2 = acceptAndGoOn(start());
    PostMessageW(step2, WM_SYSCOMMAND, SC_CLOSE, 0);
    expectEnd(0);
    EXPECT_EQ(worker_.exitCode(), DWORD(kWorkerLeft));
    EXPECT_EQ(Process::childrenOf(launcher_.id()), std::vector<DWORD>{});

    HWND again = start();
    EXPECT_FALSE(findMessageBox(launcher_.id())) << "the next start was refused";
    PostMessageW(again, WM_SYSCOMMAND, SC_CLOSE, 0);
    expectEnd(0);
}

// A second launcher, and a second worker (started by hand, or by another
// user's launcher), show only the setup box and end; the first copy goes on.
TEST_F(InstallerTest, SecondStartShowsOnlyTheSetupBox) {
    start();
    for (const std::string arguments : {"", "/worker"}) {
        SCOPED_TRACE("arguments \"" + arguments + "\"");
        Process second = Process::start(installer(), folder_, folder_ + "\\second.log", arguments);
        const auto box = waitForMessageBox(second.id());
        ASSERT_TRUE(box.has_value()) << "the second copy showed no message";
        EXPECT_EQ(box->caption, "Setup");
        EXPECT_EQ(box->text, "Уже запущена одна версия программы установки!");
        EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
        EXPECT_TRUE(box->hasIcon);
        EXPECT_EQ(Process::childrenOf(second.id()), std::vector<DWORD>{}) << "it started a worker";
        EXPECT_TRUE(topWindows(second.id(), kStepClass, {}, true).empty());
        answer(*box, IDOK);
        ASSERT_TRUE(second.waitForExit());
        EXPECT_EQ(second.exitCode(), arguments.empty() ? kLauncherEnded : kWorkerFailed);
    }
    // The first copy goes on.
    EXPECT_TRUE(worker_.running());
    EXPECT_EQ(topWindows(worker_.id(), kStepClass).size(), 1u);
}

// A flag taken first by a program that is not a setup, as any process of
// the user can: the launcher's (in the session) or the worker's (under Wine,
// which has no private namespaces, an ordinary name). The copy that finds
// it says so and ends without a wizard; a flag that nobody holds is taken
// over.
TEST_F(InstallerTest, AFlagTakenByAnotherProgramIsReportedAsSuch) {
    enum class Kind { Event, ShutMutex, FreeMutex };
    struct Case {
        const char *name;
        std::string flag;
        Kind kind;
        bool reportedByWorker;
    };
    const Case cases[] = {
        {"launcher-event", "Local\\ZolvanSetup.Running", Kind::Event, false},
        {"launcher-shut-mutex", "Local\\ZolvanSetup.Running", Kind::ShutMutex, false},
        {"worker-event", "Global\\ZolvanSetup.Worker", Kind::Event, true},
        {"launcher-free-mutex", "Local\\ZolvanSetup.Running", Kind::FreeMutex, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        win::KernelHandle squatter;
        const std::wstring flag = win::widen(c.flag);
        if (c.kind == Kind::Event) {
            squatter.reset(CreateEventW(nullptr, TRUE, FALSE, flag.c_str()));
        } else {
            // Shut: a DACL without entries, which lets no one else open it.
            PSECURITY_DESCRIPTOR descriptor = nullptr;
            ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
                c.kind == Kind::ShutMutex ? L"D:" : L"D:(A;;GA;;;WD)", SDDL_REVISION_1, &descriptor,
                nullptr));
            SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
            squatter.reset(CreateMutexW(&security, FALSE, flag.c_str()));
            LocalFree(descriptor);
        }
        ASSERT_TRUE(squatter) << GetLastError();
        if (c.kind == Kind::FreeMutex) {
            click(control(start(), Command3));
            expectEnd(kLauncherEnded);
            continue;
        }
        if (c.reportedByWorker) {
            startLauncher();
        } else {
            launcher_ = Process::start(installer(), folder_, folder_ + "\\output.log");
        }
        const DWORD reporter = c.reportedByWorker ? worker_.id() : launcher_.id();
        const MessageBoxView box = nextBoxOf(reporter);
        EXPECT_EQ(box.text, "Программа установки не запущена: имя, по которому она узнает свою "
                            "уже запущенную копию, занято другой программой:\r\n\"" +
                                c.flag +
                                "\"\r\nПерезагрузите компьютер и запустите установку снова.");
        EXPECT_EQ(box.caption, "ZOLVAN");
        EXPECT_TRUE(box.hasIcon);
        EXPECT_TRUE(topWindows(reporter, kStepClass, {}, true).empty());
        if (!c.reportedByWorker) {
            EXPECT_EQ(Process::childrenOf(launcher_.id()), std::vector<DWORD>{})
                << "it started a worker";
        }
        waitForMessageLoop(box.window);
        photograph(box.window, std::string("installer-flag-taken-") + c.name);
        answer(box, IDOK);
        ASSERT_TRUE(launcher_.waitForExit());
        EXPECT_EQ(launcher_.exitCode(), kLauncherFailed);
    }
}

// The worker does nothing without administrator rights, as when a user
// starts it by hand.
TEST_F(InstallerTest, AWorkerWithoutAdministratorRightsRefuses) {
    Process worker = Process::startLimited(installer(), "/worker", folder_);
    const auto box = waitForMessageBox(worker.id());
    ASSERT_TRUE(box.has_value()) << "the worker showed no message";
    EXPECT_EQ(box->text, std::string(kWorkerNotElevatedText));
    EXPECT_EQ(box->caption, "ZOLVAN");
    EXPECT_TRUE(box->hasIcon);
    EXPECT_TRUE(topWindows(worker.id(), kStepClass, {}, true).empty());
    photograph(box->window, "installer-worker-without-rights");
    answer(*box, IDOK);
    ASSERT_TRUE(worker.waitForExit());
    EXPECT_EQ(worker.exitCode(), DWORD(kWorkerFailed));
    EXPECT_EQ(Process::childrenOf(worker.id()), std::vector<DWORD>{});
}

TEST_F(InstallerTest, MissingDestinationAnsweredCancelWritesNothing) {
    HWND step2 = acceptAndGoOn(start());
    const std::string missing = folder_ + "\\not here\\ZOLVAN";
    setText(control(step2, Text1), missing);
    click(control(step2, Command2));
    const MessageBoxView question = nextBox();
    EXPECT_EQ(question.text, "Такая папка не существует. Создать?");
    answerAndWait(question, IDCANCEL);

    EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
    EXPECT_EQ(text(control(step2, Text1)), missing);
    EXPECT_EQ(text(control(step2, Label4)), " ");
    EXPECT_FALSE(exists(folder_ + "\\not here"));
    EXPECT_TRUE(worker_.running());
}

const std::string kNothingLeft = "\r\n\r\nПрограмма не установлена. Все, что установка успела "
                                 "сделать, отменено: на компьютере ничего не осталось.";

// A failure of step 2 is undone and said so; step 2 stays for another choice.
void expectUndoneAndStayed(const MessageBoxView &box, HWND step2, const std::string &start) {
    EXPECT_EQ(box.caption, "ZOLVAN");
    EXPECT_TRUE(box.text.starts_with(start)) << box.text;
    EXPECT_TRUE(box.text.ends_with(kNothingLeft)) << box.text;
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(box.hasIcon);
    answerAndWait(box, IDOK);
    EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
    EXPECT_EQ(text(control(step2, Label4)), " ");
}

// What is no program folder is refused before anything is made, named with
// the reason; step 2 stays for another choice.
TEST_F(InstallerTest, DestinationsThatAreNoProgramFolderAreRefused) {
    HWND step2 = acceptAndGoOn(start());
    const std::string file = folder_ + "\\a file";
    writeBytes(file, "not a folder");
    const std::string another = folder_ + "\\another program";
    ASSERT_NO_FATAL_FAILURE(makeTrustedFolder(another));
    writeBytes(another + "\\Readme.txt", "another program's readme");
    const std::string notFull = "это не полный путь к папке на диске этого компьютера (например, "
                                "C:\\Program Files\\ZOLVAN)";
    struct Case {
        std::string destDir;
        std::string reason;
    };
    const Case cases[] = {
        {file, "это файл, а не папка"},
        {"ZOLVAN", notFull},
        {"\\ZOLVAN", notFull}, // a cancelled Browse
        {"\\\\server\\share\\ZOLVAN", notFull},
        {systemFolder(), "это системная папка Windows"},
        {knownFolder(FOLDERID_ProgramFiles), "это сама папка Program Files, а программе нужна "
                                             "своя папка в ней"},
        {another, "в ней уже есть файлы другой программы: Readme.txt"},
    };
    for (const Case &c : cases) {
        setText(control(step2, Text1), c.destDir);
        click(control(step2, Command2));
        const MessageBoxView refusal = nextBox();
        EXPECT_EQ(refusal.text, "В папку \"" + c.destDir + "\" программа не будет установлена: " +
                                    c.reason + ".\r\nВыберите другую папку.");
        EXPECT_TRUE(refusal.hasIcon);
        answerAndWait(refusal, IDOK);
        EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
        EXPECT_EQ(text(control(step2, Label4)), " ");
    }
    EXPECT_EQ(readBytes(file), "not a folder");
    EXPECT_EQ(folderEntries(another), std::vector<std::string>{"Readme.txt"});
    EXPECT_FALSE(exists(systemFolder() + "\\Readme.txt"));
    EXPECT_FALSE(registryKeyExists(kUninstallKey));
    click(control(step2, Command4));
    expectEnd(0);
}

// A folder the user made and may change is no place for a program that runs
// as administrator: refused, nothing copied, step 2 stays for another.
TEST_F(InstallerTest, AnExistingFolderOthersMayChangeIsRefusedAndNothingIsCopied) {
    HWND step2 = acceptAndGoOn(start());
    fs::create_directories(fsPath(kDestDir));
    ASSERT_NO_FATAL_FAILURE(letEveryoneChange(kDestDir));
    setText(control(step2, Text1), kDestDir);
    click(control(step2, Command2));
    const MessageBoxView refusal = nextBox();
    const std::string start =
        "В папку \"" + kDestDir + "\" программа не будет установлена: ее может изменить ";
    EXPECT_EQ(refusal.text.substr(0, start.size()), start) << refusal.text;
    EXPECT_TRUE(refusal.text.ends_with(", а не только администраторы.\r\nВыберите другую папку."))
        << refusal.text;
    EXPECT_TRUE(refusal.hasIcon);
    photograph(refusal.window, "installer-folder-refused");
    answerAndWait(refusal, IDOK);
    EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
    EXPECT_EQ(text(control(step2, Label4)), " ");
    EXPECT_EQ(folderEntries(kDestDir), std::vector<std::string>{});

    // Another folder goes through.
    const std::string other = kDestDir + "-other";
    const FolderRemovedAtEnd cleanup{other};
    copyTo(step2, other);
    EXPECT_TRUE(exists(other + "\\UninstallZOLVAN.exe"));
}

// Under a folder others may change, the program folder could be renamed away
// and another put in its place: refused, nothing made. Under one where the
// users may only add folders, as on the root of a system drive, it is made
// with its own permissions, as Program Files has them, every level of it and
// the files in it alike.
TEST_F(InstallerTest, ADestinationUnderAFolderOthersMayChangeIsRefused) {
    const std::string parent = folder_ + "\\the user's own";
    fs::create_directories(fsPath(parent));
    ASSERT_NO_FATAL_FAILURE(letEveryoneChange(parent));
    const std::string destDir = parent + "\\Apps\\ZOLVAN";
    HWND step2 = acceptAndGoOn(start());
    setText(control(step2, Text1), destDir);
    click(control(step2, Command2));
    const MessageBoxView refusal = nextBox();
    const std::string expected = "В папку \"" + destDir +
                                 "\" программа не будет установлена: папку \"" + parent +
                                 "\" на пути к ней может удалить или подменить ";
    EXPECT_EQ(refusal.text.substr(0, expected.size()), expected) << refusal.text;
    EXPECT_TRUE(refusal.text.ends_with(", а не только администраторы.\r\nВыберите другую папку."))
        << refusal.text;
    photograph(refusal.window, "installer-path-refused");
    answerAndWait(refusal, IDOK);
    EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
    EXPECT_FALSE(exists(parent + "\\Apps"));

    // The users may only add folders there now.
    ASSERT_NO_FATAL_FAILURE(setPermissions(
        parent, L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;;0x4;;;AU)(A;OICI;0x1200a9;;;BU)"));
    HWND step3 = copyTo(step2, destDir);
    for (const std::string &path : {parent + "\\Apps", destDir, destDir + "\\UninstallZOLVAN.exe",
                                    destDir + "\\zolvan.exe"}) {
        expectProgramFolderPermissions(path);
    }
    // Registered with its files; leaving now keeps a complete installation.
    expectRegistryFor(destDir);
    click(control(step3, Command1));
    expectEnd(0);
}

TEST_F(InstallerTest, InstallUseAndUninstallLeavesOnlyTheReport) {
    // A report saved where a standard user's saves go: the user's own data.
    const std::string userFolder = knownFolder(FOLDERID_Documents) + "\\ZOLVAN";
    const std::string userReport = userFolder + "\\report.txt";
    fs::create_directories(fsPath(userFolder));
    writeBytes(userReport, "a report saved as a standard user\r\n");
    install({true, true, true, false, false});

    // The installed calculator, used as a user would, writes its report.
    auto [running, main] = startCalculator(kDestDir + "\\zolvan.exe", folder_ + "\\calculator.log");
    type(control(main, calculator::Text2), "160");
    click(control(main, calculator::cndCalc));
    ASSERT_EQ(waitForText(control(main, calculator::Text5), "10400"), "10400");
    postCommand(main, calculator::MFsave);
    answerAndWait(nextBoxOf(running.id()), IDYES);
    ASSERT_TRUE(waitUntil([&] { return exists(kDestDir + "\\report.txt"); }));
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(running.waitForExit());

    ASSERT_NO_FATAL_FAILURE(uninstall(kDestDir, "report.txt"));

    // Its script removes the uninstaller and the library once it has ended.
    const std::string system = systemFolder();
    EXPECT_TRUE(waitUntil(
        [&] {
            return !exists(kDestDir + "\\UninstallZOLVAN.exe") &&
                   !exists(system + "\\VB5StKit.dll");
        },
        60s))
        << "the removal script did not finish";
    // The script's last "rd" may hold the folder for a moment; list it once it is free.
    const std::vector<std::string> onlyReport = {"report.txt"};
    std::vector<std::string> left;
    waitUntil(
        [&] {
            std::error_code error;
            left.clear();
            for (fs::directory_iterator it(fsPath(kDestDir), error);
                 !error && it != fs::directory_iterator(); it.increment(error)) {
                left.push_back(win::narrow(it->path().filename().wstring()));
            }
            return !error && left == onlyReport;
        },
        30s);
    EXPECT_EQ(left, onlyReport);
    EXPECT_EQ(readBytes(userReport), "a report saved as a standard user\r\n");
    fs::remove_all(fsPath(userFolder));
    EXPECT_FALSE(registryKeyExists(kProgramKey));
    EXPECT_FALSE(registryKeyExists(kUninstallKey));
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
}

// A destination typed with a trailing "\" is found as the existing folder
// (no question), and gives paths with a doubled separator; payload files of
// an earlier copy that are hidden and read-only are written over, and one
// that is a hard link is replaced, never written through into the file it
// shares its bytes with.
TEST_F(InstallerTest, ExistingDestinationWithTrailingSeparatorAndProtectedFiles) {
    const std::string destDir = kDestDir + "\\";
    ASSERT_NO_FATAL_FAILURE(makeTrustedFolder(kDestDir));
    for (const char *program : {"\\zolvan.exe", "\\UninstallZOLVAN.exe"}) {
        writeBytes(kDestDir + program, "an earlier copy");
    }
    const std::string readme = kDestDir + "\\Readme.txt";
    writeBytes(readme, "an older text");
    const DWORD hiddenReadOnly = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;
    ASSERT_TRUE(SetFileAttributesW(win::widen(readme).c_str(), hiddenReadOnly));
    const std::string elsewhere = folder_ + "\\notes.txt";
    writeBytes(elsewhere, "a file of its own elsewhere");
    ASSERT_TRUE(CreateHardLinkW(win::widen(kDestDir + "\\License.txt").c_str(),
                                win::widen(elsewhere).c_str(), nullptr));
    install({}, false, destDir);

    EXPECT_EQ(readBytes(elsewhere), "a file of its own elsewhere");
    expectRegistryFor(destDir);
    EXPECT_TRUE(readBytes(readme) == payloadItem(installer(), 103));
    EXPECT_TRUE(readBytes(kDestDir + "\\License.txt") == payloadItem(installer(), 104));
    // Written as any payload file is: the uninstaller can delete it again.
    EXPECT_EQ(GetFileAttributesW(win::widen(readme).c_str()) & hiddenReadOnly, 0u);
}

// The payload files written into the root of drive C, removed at the end.
class FilesInDriveRoot {
public:
    ~FilesInDriveRoot() {
        for (const char *name :
             {"zolvan.exe", "Help.chm", "Readme.txt", "License.txt", "UninstallZOLVAN.exe"}) {
            DeleteFileW(win::widen(std::string("C:\\") + name).c_str());
        }
    }
};

TEST_F(InstallerTest, DriveRootIsFoundAsAnExistingDestination) {
    const FilesInDriveRoot written;
    HWND step2 = acceptAndGoOn(start());
    setText(control(step2, Text1), "C:\\");
    click(control(step2, Command2));
    waitUntil([&] {
        return hasDialog(worker_.id()) ||
               std::ranges::any_of(topWindows(worker_.id(), kStepClass),
                                   [](HWND window) { return caption(window).ends_with("Шаг 3"); });
    });
    ASSERT_FALSE(hasDialog(worker_.id())) << "the root of drive C was taken as missing";
    HWND step3 = waitForStep(3);
    EXPECT_TRUE(readBytes("C:\\Readme.txt") == payloadItem(installer(), 103));
    click(control(step3, Command1));
    expectEnd(0);
}

// A level someone made while the question was asked is theirs: refused,
// nothing installed below it, whether it is the last level or the first of
// two.
TEST_F(InstallerTest, ALevelMadeByOthersWhileAskedIsRefused) {
    struct Case {
        const char *name;
        std::string destDir;
        std::string madeMeanwhile;
    };
    const std::string parent = folder_ + "\\Apps";
    const Case cases[] = {
        {"the last level", kDestDir, kDestDir},
        {"the first of two levels", parent + "\\ZOLVAN", parent},
    };
    HWND step2 = acceptAndGoOn(start());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setText(control(step2, Text1), c.destDir);
        click(control(step2, Command2));
        const MessageBoxView question = nextBox();
        ASSERT_EQ(question.text, "Такая папка не существует. Создать?");
        ASSERT_NO_FATAL_FAILURE(makeTrustedFolder(c.madeMeanwhile));
        answerAndWait(question, IDOK);
        const MessageBoxView refusal = nextBox();
        EXPECT_EQ(refusal.text, "В папку \"" + c.destDir +
                                    "\" программа не будет установлена: папку \"" +
                                    c.madeMeanwhile +
                                    "\" на пути к ней кто-то создал, пока шла установка.\r\n"
                                    "Выберите другую папку.");
        answerAndWait(refusal, IDOK);
        EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
        EXPECT_EQ(folderEntries(c.madeMeanwhile), std::vector<std::string>{});
        EXPECT_FALSE(registryKeyExists(kUninstallKey));
    }
}

// A folder that cannot be made is named, with the system's reason.
TEST_F(InstallerTest, AFolderThatCannotBeMadeIsExplainedInWords) {
    HWND step2 = acceptAndGoOn(start());
    const std::string file = folder_ + "\\a file";
    writeBytes(file, "not a folder");
    setText(control(step2, Text1), file + "\\ZOLVAN");
    click(control(step2, Command2));
    answerAndWait(nextBox(), IDOK); // "Создать?"
    expectUndoneAndStayed(nextBox(), step2, "Не удалось создать папку \"" + file + "\\ZOLVAN\": ");
}

// What a user puts beside the installer, their own download, is neither
// loaded nor placed: the worker takes its bytes from its own image only.
TEST_F(InstallerTest, LibrariesBesideTheInstallerAreNeitherLoadedNorPlaced) {
    const std::string planted = folder_ + "\\VB5StKit.dll";
    writeBytes(planted, readBytes(ownFolder() + "\\planted_library.dll"));
    writeBytes(folder_ + "\\msvbvm60.dll", readBytes(ownFolder() + "\\planted_library.dll"));
    install({true, true, true});

    EXPECT_FALSE(exists(planted + ".loaded")) << "the planted library was loaded";
    EXPECT_FALSE(exists(folder_ + "\\msvbvm60.dll.loaded")) << "the planted library was loaded";
    EXPECT_TRUE(readBytes(systemFolder() + "\\VB5StKit.dll") == payloadItem(installer(), 106));
    EXPECT_FALSE(exists(systemFolder() + "\\msvbvm60.dll"));
    EXPECT_TRUE(exists(planted));
    for (const std::string &link : shortcutFiles()) {
        EXPECT_EQ(shortcutTarget(link), kDestDir + "\\zolvan.exe") << link;
    }
}

// Every file, folder, registry value, library and shortcut the setup may
// touch, one line each, for comparing the machine before and after a step.
std::vector<std::string> machineState(const std::string &destDir) {
    std::vector<std::string> state;
    std::error_code error;
    if (exists(destDir)) {
        state.push_back("folder " + destDir);
        for (fs::recursive_directory_iterator it(fsPath(destDir), error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string path = win::narrow(it->path().wstring());
            state.push_back(it->is_directory() ? "folder " + path
                                               : "file " + path + " " + readBytes(path));
        }
    }
    for (const std::wstring &key : {kProgramKey, kUninstallKey}) {
        if (registryKeyExists(key)) {
            state.push_back("key " + win::narrow(key));
        }
    }
    for (const wchar_t *name : {L"DisplayName", L"UninstallString"}) {
        state.push_back(win::narrow(name) + " " + registryText(kUninstallKey, name).first);
    }
    state.push_back("ZOLVAN " + registryText(kProgramKey, L"ZOLVAN").first);
    for (const char *file : {"\\VB5StKit.dll", "\\VB5StKit.dll.zolvan-new"}) {
        state.push_back(systemFolder() + file + (exists(systemFolder() + file) ? " here" : ""));
    }
    for (const std::string &link : shortcutFiles()) {
        state.push_back(link + (exists(link) ? " -> " + shortcutTarget(link) : ""));
    }
    std::ranges::sort(state);
    return state;
}

// The worker ended at a chosen file, as a power cut or the task manager
// would: each file is whole or not there, nothing is registered, and a rerun
// completes and leaves nothing of the first behind.
TEST_F(InstallerTest, AnInstallEndedByForceIsCompletedByARerun) {
    HWND step2 = acceptAndGoOn(start());
    setText(control(step2, Text1), kDestDir);
    click(control(step2, Command2));
    answerAndWait(nextBox(), IDOK); // "Создать?"
    const std::string readme = kDestDir + "\\Readme.txt";
    ASSERT_TRUE(waitUntil([&] { return caption(control(step2, Label5)) == readme; }))
        << "the third file was never shown";
    // Ended as Task Manager's "End task" ends it, with exit code 1: the
    // launcher says that setup did not finish and what a rerun does.
    worker_.terminate();
    const MessageBoxView ended = nextBoxOf(launcher_.id());
    EXPECT_EQ(ended.text, std::string(kWorkerEndedUnfinishedText));
    EXPECT_EQ(ended.caption, "ZOLVAN");
    EXPECT_TRUE(ended.hasIcon);
    waitForMessageLoop(ended.window);
    photograph(ended.window, "installer-worker-ended-unfinished");
    Process first = std::move(launcher_);
    for (const char *name :
         {"zolvan.exe", "Help.chm", "Readme.txt", "License.txt", "UninstallZOLVAN.exe"}) {
        EXPECT_FALSE(exists(kDestDir + "\\" + name)) << name << " was placed before it was whole";
    }
    EXPECT_FALSE(registryKeyExists(kUninstallKey));

    // Rerun while that box is still open: its launcher has let go of the flag.
    HWND step3 = copyTo(acceptAndGoOn(start("rerun.log")), kDestDir);
    answer(ended, IDOK);
    ASSERT_TRUE(first.waitForExit());
    EXPECT_EQ(first.exitCode(), kLauncherFailed);
    click(control(step3, Command1));
    expectEnd(0);
    EXPECT_EQ(folderEntries(kDestDir),
              (std::vector<std::string>{"Help.chm", "License.txt", "Readme.txt",
                                        "UninstallZOLVAN.exe", "zolvan.exe"}));
    expectRegistryFor(kDestDir);
    EXPECT_FALSE(exists(systemFolder() + "\\VB5StKit.dll.zolvan-new"));
}

// The installation found by its entry is proposed; installed elsewhere it
// moves: one installation, one entry, every shortcut to the live copy, the
// user's report kept where it was. Its uninstaller then removes all of it.
TEST_F(InstallerTest, InstallingElsewhereMovesTheInstallation) {
    install({true, true, true});
    writeBytes(kDestDir + "\\report.txt", "the user's report");
    const std::string moved = kDestDir + "-moved";
    const FolderRemovedAtEnd cleanup{moved};

    HWND step2 = acceptAndGoOn(start());
    EXPECT_EQ(text(control(step2, Text1)), kDestDir);
    setText(control(step2, Text1), moved);
    // Asked first; Cancel leaves everything as it was.
    for (const int answer : {IDCANCEL, IDOK}) {
        click(control(step2, Command2));
        const MessageBoxView question = nextBox();
        EXPECT_EQ(question.caption, "Перенести?");
        EXPECT_EQ(question.text, "ZOLVAN уже установлена в папке \"" + kDestDir +
                                     "\". Перенести ее в \"" + moved + "\"?");
        EXPECT_EQ(question.buttons, (std::vector<int>{IDOK, IDCANCEL}));
        EXPECT_FALSE(question.hasIcon);
        answerAndWait(question, answer);
        if (answer == IDCANCEL) {
            EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
            EXPECT_FALSE(exists(moved));
            expectRegistryFor(kDestDir);
        }
    }
    answerAndWait(nextBox(), IDOK); // "Создать?"
    const MessageBoxView said = nextBox();
    EXPECT_EQ(said.text, "Программа перенесена из папки \"" + kDestDir + "\" в папку \"" + moved +
                             "\".\r\nПапка \"" + kDestDir +
                             "\" осталась: в ней ваши файлы:\r\nreport.txt");
    photograph(said.window, "installer-moved");
    answerAndWait(said, IDOK);
    HWND step3 = waitForStep(3);
    for (const int id : {Check1, Check2, Check3}) {
        tick(control(step3, id));
    }
    click(control(step3, Command2));
    click(control(waitForStep(4), Command1));
    expectEnd(0);

    EXPECT_EQ(folderEntries(kDestDir), std::vector<std::string>{"report.txt"});
    EXPECT_EQ(folderEntries(moved),
              (std::vector<std::string>{"Help.chm", "License.txt", "Readme.txt",
                                        "UninstallZOLVAN.exe", "zolvan.exe"}));
    expectRegistryFor(moved);
    for (const std::string &link : shortcutFiles()) {
        EXPECT_EQ(shortcutTarget(link), moved + "\\zolvan.exe") << link;
    }

    ASSERT_NO_FATAL_FAILURE(uninstall(moved));
    EXPECT_TRUE(waitUntil(
        [&] { return !exists(moved) && !exists(systemFolder() + "\\VB5StKit.dll"); }, 60s))
        << "the removal script did not finish";
    EXPECT_FALSE(registryKeyExists(kProgramKey));
    EXPECT_FALSE(registryKeyExists(kUninstallKey));
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    EXPECT_EQ(folderEntries(kDestDir), std::vector<std::string>{"report.txt"});
}

// An old copy that cannot go whole is left as it was, and the box says where
// and why; the new installation is complete all the same.
TEST_F(InstallerTest, AnOldCopyThatCannotGoStaysAndTheNewOneIsComplete) {
    const std::string apps = folder_ + "\\Apps";
    const std::string old = apps + "\\ZOLVAN";
    struct Case {
        const char *name;
        std::function<void()> arrange;
        std::string why;
    };
    win::FileHandle reader;
    const Case cases[] = {
        {"a folder above it others may change",
         [&] { ASSERT_NO_FATAL_FAILURE(letEveryoneChange(apps)); },
         "папку \"" + apps + "\" на пути к ней может удалить или подменить "},
        // As a program that reads the folder and lets no one delete it.
        {"a program that holds the folder",
         [&] {
             reader.reset(CreateFileW(win::widen(old).c_str(), FILE_LIST_DIRECTORY,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
             ASSERT_TRUE(reader) << GetLastError();
         },
         "Не удалось открыть папку \"" + old + "\": "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        removeInstallation();
        clearAttributesIn(apps);
        fs::remove_all(fsPath(apps));
        install({}, false, old);
        c.arrange();
        HWND step2 = acceptAndGoOn(start());
        setText(control(step2, Text1), kDestDir);
        click(control(step2, Command2));
        answerAndWait(nextBox(), IDOK); // "Перенести?"
        answerAndWait(nextBox(), IDOK); // "Создать?"
        const MessageBoxView said = nextBox();
        const std::string start = "Программа установлена в папку \"" + kDestDir +
                                  "\". Прежняя ее копия осталась в папке \"" + old + "\": ";
        EXPECT_TRUE(said.text.starts_with(start + c.why)) << said.text;
        EXPECT_TRUE(said.text.ends_with(", поэтому программа установки ее не трогает."))
            << said.text;
        photograph(said.window, std::string("installer-old-copy-left-") +
                                    (c.why.starts_with("папку") ? "path" : "held"));
        answerAndWait(said, IDOK);
        click(control(waitForStep(3), Command1));
        expectEnd(0);
        reader.reset();
        expectRegistryFor(kDestDir);
        EXPECT_EQ(folderEntries(old),
                  (std::vector<std::string>{"Help.chm", "License.txt", "Readme.txt",
                                            "UninstallZOLVAN.exe", "zolvan.exe"}));
    }
}

// The calculator still running from the folder installed into again keeps
// its file until it ends: the system removes the old one at its next start,
// or the next setup run does, and the user is told to start it again.
TEST_F(InstallerTest, AReinstallOverARunningCalculatorIsCompleteAndSaysRestartIt) {
    install({});
    auto [running, main] = startCalculator(kDestDir + "\\zolvan.exe", folder_ + "\\calculator.log");
    const std::string aside = kDestDir + "\\zolvan.exe.zolvan-old";
    const PendingRemovals pending;

    HWND step2 = acceptAndGoOn(start());
    click(control(step2, Command2)); // the installation's own folder, proposed
    const MessageBoxView said = nextBox();
    EXPECT_EQ(said.text, "Программа установлена.\r\nКалькулятор ZOLVAN сейчас запущен: закройте "
                         "его и запустите снова, чтобы работала новая версия.\r\nПрежняя версия "
                         "файла \"" +
                             kDestDir +
                             "\\zolvan.exe\" еще занята; она будет удалена при "
                             "перезагрузке компьютера.");
    EXPECT_EQ(said.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(said.hasIcon);
    photograph(said.window, "installer-calculator-running");
    answerAndWait(said, IDOK);
    click(control(waitForStep(3), Command1));
    expectEnd(0);
    EXPECT_TRUE(exists(aside));
    EXPECT_TRUE(readBytes(kDestDir + "\\zolvan.exe") == readBytes(ownFolder() + "\\zolvan.exe"));
    EXPECT_TRUE(pending.names(aside)) << "the system was not asked to remove " << aside;

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(running.waitForExit());
    install({});
    EXPECT_FALSE(exists(aside)) << "the next run left it";
}

// The test build of the installer, whose write numbered by
// ZOLVAN_FAIL_AT_WRITE fails as a full disk would (ctest runs these so as
// installer_e2e_fault_tests).
class SetupFaults : public InstallerTest {
protected:
    std::string program() const override { return "InstallZOLVAN-faults.exe"; }
    void TearDown() override {
        SetEnvironmentVariableW(L"ZOLVAN_FAIL_AT_WRITE", nullptr);
        InstallerTest::TearDown();
    }
};

// Each write of steps 2 and 3 fails in turn, on a machine without the
// program: the step is undone, the box says so, and the machine holds
// exactly what it held before the step. Past the last write the install
// completes.
TEST_F(SetupFaults, AFaultAtAnyWriteLeavesTheMachineAsItWas) {
    const std::string shortcutsUndone = "\r\n\r\nЯрлыки не созданы: те, что успели создать, "
                                        "удалены, прежние восстановлены. Снимите флажки, чтобы "
                                        "продолжить без ярлыков.";
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        SetEnvironmentVariableW(L"ZOLVAN_FAIL_AT_WRITE", std::to_wstring(n).c_str());
        HWND step2 = acceptAndGoOn(start());
        const std::vector<std::string> beforeStep2 = machineState(kDestDir);
        setText(control(step2, Text1), kDestDir);
        click(control(step2, Command2));
        answerAndWait(nextBox(), IDOK); // "Создать?"
        HWND step3 = stepOrBox(3);
        if (!step3) {
            expectUndoneAndStayed(nextBox(), step2, "Сбой записи " + std::to_string(n) + " ");
            EXPECT_EQ(machineState(kDestDir), beforeStep2);
            click(control(step2, Command4));
            expectEnd(0);
            continue;
        }
        for (const int id : {Check1, Check2, Check3}) {
            tick(control(step3, id));
        }
        const std::vector<std::string> beforeStep3 = machineState(kDestDir);
        click(control(step3, Command2));
        HWND step4 = stepOrBox(4);
        if (!step4) {
            const MessageBoxView box = nextBox();
            EXPECT_TRUE(box.text.starts_with("Сбой записи " + std::to_string(n) + " ") &&
                        box.text.ends_with(shortcutsUndone))
                << box.text;
            answerAndWait(box, IDOK);
            EXPECT_TRUE(IsWindow(step3)) << "step 3 must stay";
            EXPECT_EQ(machineState(kDestDir), beforeStep3);
            click(control(step3, Command1));
            expectEnd(0);
            removeInstallation();
            continue;
        }
        click(control(step4, Command1));
        expectEnd(0);
        break;
    }
    // A folder, five files, two keys, three values, the library and its
    // rename, five renames; four shortcut calls.
    EXPECT_EQ(n - 1, 22) << "not every write failed once";
    expectRegistryFor(kDestDir);
    for (const std::string &link : shortcutFiles()) {
        EXPECT_EQ(shortcutTarget(link), kDestDir + "\\zolvan.exe") << link;
    }
}

// Drives that the test's wrapper mounts (with_small_drives.sh; ctest runs
// these so as installer_e2e_small_drive_tests).
class SmallDrives : public InstallerTest {
protected:
    static std::string drive(const char *variable) {
        const char *letter = std::getenv(variable);
        return letter ? letter : "";
    }
    void SetUp() override {
        if (drive("ZOLVAN_E2E_TINY_DRIVE").empty() || drive("ZOLVAN_E2E_OTHER_DRIVE").empty()) {
            GTEST_SKIP() << "no small drives: with_small_drives.sh mounts them, as root";
        }
        InstallerTest::SetUp();
    }
};

// A drive with room for the first files only: the copy is undone, and the
// box names the file and the full disk and says nothing is left.
TEST_F(SmallDrives, AFullDiskUndoesTheCopy) {
    const std::string tiny = drive("ZOLVAN_E2E_TINY_DRIVE");
    const std::string destDir = tiny + "\\ZOLVAN";
    HWND step2 = acceptAndGoOn(start());
    setText(control(step2, Text1), destDir);
    click(control(step2, Command2));
    answerAndWait(nextBox(), IDOK); // "Создать?"
    const MessageBoxView box = nextBox();
    photograph(box.window, "installer-disk-full");
    EXPECT_NE(box.text.find(win::systemErrorText(ERROR_DISK_FULL)), std::string::npos) << box.text;
    expectUndoneAndStayed(box, step2, "Не удалось записать файл \"" + destDir + "\\");
    EXPECT_EQ(folderEntries(tiny + "\\"), std::vector<std::string>{});
    EXPECT_FALSE(registryKeyExists(kProgramKey));
    EXPECT_FALSE(registryKeyExists(kUninstallKey));
    EXPECT_FALSE(exists(systemFolder() + "\\VB5StKit.dll"));
}

// The label shows the free space of the drive the typed path lies on.
TEST_F(SmallDrives, TheFreeSpaceIsThatOfTheDestinationsDrive) {
    HWND step2 = acceptAndGoOn(start());
    HWND label = control(step2, Label2);
    const std::string other = "Доступно: 3 Mb";
    ASSERT_NE(text(label), other);
    setText(control(step2, Text1), drive("ZOLVAN_E2E_OTHER_DRIVE") + "\\Apps\\ZOLVAN");
    EXPECT_EQ(waitForText(label, other), other);
    photograph(step2, "installer-step2-other-drive");
    // Back on drive C, whose free space others change meanwhile.
    setText(control(step2, Text1), "C:\\Program Files\\ZOLVAN");
    EXPECT_TRUE(waitUntil([&] { return text(label) != other; })) << text(label);
    EXPECT_NE(text(label), "Доступно: 0 Mb");
}

// Under an ANSI code page without Cyrillic (ctest runs these so as
// installer_e2e_non_cyrillic_tests; they are skipped elsewhere).
class NonCyrillicCodePage : public InstallerTest {
protected:
    void SetUp() override {
        if (GetACP() == 1251) {
            GTEST_SKIP() << "needs an ANSI code page without Cyrillic";
        }
        InstallerTest::SetUp();
    }
};

// The Russian desktop name cannot be passed to the library: that call is
// skipped, the English one makes the desktop shortcut, and the installation
// ends complete.
TEST_F(NonCyrillicCodePage, InstallEndsWithTheRegistryWritten) {
    install({true, true, true});
    expectRegistryFor(kDestDir);
    for (const std::string &link : shortcutFiles()) {
        ASSERT_TRUE(exists(link)) << link;
        EXPECT_EQ(shortcutTarget(link), kDestDir + "\\zolvan.exe") << link;
    }
}

// A program path the library cannot be given is refused before any shortcut
// is made; without shortcuts the installation goes on to its end.
TEST_F(NonCyrillicCodePage, ProgramPathTheLibraryCannotTakeIsRefused) {
    const std::string destDir = "C:\\Program Files\\Сварка-e2e";
    const FolderRemovedAtEnd cleanup{destDir};
    HWND step3 = copyTo(acceptAndGoOn(start()), destDir);
    tick(control(step3, Check1));
    tick(control(step3, Check3));
    click(control(step3, Command2));
    const MessageBoxView refusal = nextBox();
    EXPECT_NE(refusal.text.find(destDir + "\\zolvan.exe"), std::string::npos) << refusal.text;
    EXPECT_TRUE(refusal.hasIcon);
    answerAndWait(refusal, IDOK);
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    ASSERT_TRUE(IsWindow(step3)) << "step 3 must stay";

    click(control(step3, Check1));
    click(control(step3, Check3));
    ASSERT_TRUE(waitUntil([&] {
        return SendMessageW(control(step3, Check1), BM_GETCHECK, 0, 0) == BST_UNCHECKED &&
               SendMessageW(control(step3, Check3), BM_GETCHECK, 0, 0) == BST_UNCHECKED;
    }));
    click(control(step3, Command2));
    click(control(waitForStep(4), Command1));
    expectEnd(0);
    expectRegistryFor(destDir);
}

} // namespace
} // namespace zolvan::e2e
