// The wizard's four steps as a user goes through them: the licence, moving
// on and back, the close box, and a whole install, use and uninstall.
#include "tests/e2e/installer_fixture.h"

#include "calculator/app/control_ids.h"
#include "tests/e2e/e2e_calculator.h"
#include "tests/e2e/e2e_security.h"

namespace zolvan::e2e {
namespace {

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

void expectOnlyAdministratorsMayChange(const std::string &path) {
    const std::string owner = ownerSid(path);
    for (const AccessEntry &entry : allowedEntries(path)) {
        EXPECT_TRUE(!grantsChange(entry.mask) || isAdministrative(entry.sid, owner))
            << path << " lets " << entry.sid << " change it (rights " << std::hex << entry.mask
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
    EXPECT_TRUE(readBytes(win::systemFolder() + "\\VB5StKit.dll") == payloadItem(installer(), 106));
    expectOnlyAdministratorsMayChange(win::systemFolder() + "\\VB5StKit.dll");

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
    const std::string systemRuntime = win::systemFolder() + "\\msvbvm60.dll";
    writeBytes(systemRuntime, "the system's own runtime");
    writeBytes(folder_ + "\\msvbvm60.dll", "the runtime beside the installer");
    install({});

    EXPECT_EQ(readBytes(systemRuntime), "the system's own runtime");
    EXPECT_EQ(readBytes(folder_ + "\\msvbvm60.dll"), "the runtime beside the installer");
    EXPECT_TRUE(exists(win::systemFolder() + "\\VB5StKit.dll"));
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
    const std::string system = win::systemFolder();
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

} // namespace
} // namespace zolvan::e2e
