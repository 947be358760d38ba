// Runs scripts built by the core through the system's command interpreter,
// written and started the way the uninstaller writes and starts them, on
// folders made for each case.
#include "common/win/system_folders.h"
#include "uninstaller/app/console_text.h"
#include "uninstaller/app/script_file.h"

#include "common/win/wide.h"
#include "uninstaller/core/removal_script.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

namespace zolvan::uninstaller {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

void touch(const fs::path &file, const std::string &text = "x") {
    std::ofstream(file, std::ios::binary) << text;
}

std::string readBytes(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ids of the running processes named `exe` whose parent is `parent`.
std::vector<DWORD> childrenNamed(DWORD parent, const wchar_t *exe) {
    std::vector<DWORD> children;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID == parent && _wcsicmp(entry.szExeFile, exe) == 0) {
            children.push_back(entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return children;
}

// The interpreter this test started and the pauses it has begun between its
// attempts: the ping programs it started. Each process is held open once
// seen, so that an ended one's id cannot come back as another.
class ScriptProcess {
public:
    ScriptProcess() {
        const std::vector<DWORD> interpreters = childrenNamed(GetCurrentProcessId(), L"cmd.exe");
        if (interpreters.size() == 1) {
            id_ = interpreters.front();
            handle_ = OpenProcess(SYNCHRONIZE, FALSE, id_);
        }
    }
    ~ScriptProcess() {
        for (const auto &[id, process] : pauses_) {
            CloseHandle(process);
        }
        if (handle_) {
            CloseHandle(handle_);
        }
    }
    ScriptProcess(const ScriptProcess &) = delete;
    ScriptProcess &operator=(const ScriptProcess &) = delete;

    bool found() const { return handle_ != nullptr; }
    bool running() const { return WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }
    std::size_t pauses() {
        for (const DWORD id : childrenNamed(id_, L"ping.exe")) {
            if (!pauses_.count(id)) {
                if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id)) {
                    pauses_.emplace(id, process);
                }
            }
        }
        return pauses_.size();
    }

private:
    DWORD id_ = 0;
    HANDLE handle_ = nullptr;
    std::map<DWORD, HANDLE> pauses_;
};

class ScriptRun : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        root_ = fs::path(temp) / ("zolvan-script-run-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(root_ / "tmp");
        // The script deletes the libraries from the real system folder; what
        // was there comes back at the end.
        const fs::path toolkit = library();
        saved_ = {toolkit, fs::exists(toolkit) ? std::optional(readBytes(toolkit)) : std::nullopt};
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        if (saved_.second) {
            touch(saved_.first, *saved_.second);
        } else {
            fs::remove(saved_.first, ignored);
        }
    }

    fs::path library() const { return fs::path(win::widen(win::systemFolder())) / "VB5StKit.dll"; }

    fs::path installDir(const std::string &name) {
        const fs::path dir = root_ / win::widen(name);
        fs::create_directories(dir);
        touch(dir / "UninstallZOLVAN.exe");
        return dir;
    }

    // Writes the script as the uninstaller does and starts it hidden, with
    // delayed expansion on when `delayedExpansion`, as the registry can make
    // it for every interpreter.
    void start(const fs::path &install, bool library, int attempts, bool delayedExpansion = false) {
        const uninstaller::SpelledFolders spelled =
            uninstaller::spellFolders({win::narrow(install.wstring()), win::systemFolder(),
                                       win::narrow((root_ / "tmp").wstring())},
                                      spellForConsole);
        ASSERT_FALSE(spelled.unspellable) << *spelled.unspellable;
        spelledInstallDir_ = spelled.folders.installDir;

        ScriptFile script;
        const std::string folder = script.begin(
            spelled.folders.tempDir, uninstaller::scriptHeadLines(spelled.folders.systemDir));
        scriptFolder_ = root_ / "tmp" / folder;
        uninstaller::ScriptInputs inputs{spelled.folders, folder, library, attempts};
        std::vector<std::string> lines = uninstaller::removalScriptLines(inputs);
        lines.erase(lines.begin(), lines.begin() + 3);
        script.finish(lines);

        uninstaller::ScriptCommand command = uninstaller::scriptCommand(
            spelled.folders.systemDir, uninstaller::scriptPath(spelled.folders.tempDir, folder));
        if (delayedExpansion) {
            command.commandLine.replace(command.commandLine.find("/v:off"), 6, "/v:on");
        }
        script.start(command);
    }

    // The script's last act is removing its own folder; then its interpreter
    // ends, so the next case finds only its own.
    bool scriptEnded(std::chrono::milliseconds deadline) {
        return waitFor(
            [&] {
                return !fs::exists(scriptFolder_) &&
                       childrenNamed(GetCurrentProcessId(), L"cmd.exe").empty();
            },
            deadline);
    }

    fs::path root_;
    fs::path scriptFolder_;
    std::string spelledInstallDir_;
    std::pair<fs::path, std::optional<std::string>> saved_;
};

TEST_F(ScriptRun, RemovesTheUninstallerItsFolderTheLibraryAndItself) {
    struct Case {
        const char *folder;
        bool extraFile; // the calculator's report keeps the folder
        bool library;
        bool shortForm; // the script names the folder by its short form
        bool readOnly;  // the uninstaller's file
    };
    const std::vector<Case> cases = {
        {"Мои & 100% сварка (x) ^!", false, true, false, false},
        {"Program Files", false, false, false, true},
        {"Сварка Ω", false, false, true, false}, // "Ω" has no place in the console code page
        {"Отчёты", true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path install = installDir(c.folder);
        if (c.extraFile) {
            touch(install / "report.txt");
        }
        if (c.readOnly) {
            SetFileAttributesW((install / "UninstallZOLVAN.exe").c_str(), FILE_ATTRIBUTE_READONLY);
        }
        touch(library());

        start(install, c.library, uninstaller::kDeleteAttempts);
        ASSERT_TRUE(scriptEnded(30s));
        EXPECT_EQ(spelledInstallDir_ != win::narrow(install.wstring()), c.shortForm);
        EXPECT_FALSE(fs::exists(install / "UninstallZOLVAN.exe"));
        EXPECT_EQ(fs::exists(install), c.extraFile);
        EXPECT_EQ(fs::exists(library()), !c.library);
        EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
    }
}

// With delayed expansion on, an unprotected "!" would vanish and a "^" with
// it, and the script would delete another program's file and folder.
TEST_F(ScriptRun, ItsFirstLinesKeepBangAndCaretLiteralUnderDelayedExpansion) {
    const std::vector<std::string> others = {"Apps\\ZOLVAN1", "Apps\\ZOLVAN^1", "Apps!\\ZOLVAN1"};
    for (const std::string &other : others) {
        installDir(other);
    }
    const fs::path install = installDir("Apps!\\ZOLVAN^1");
    start(install, false, uninstaller::kDeleteAttempts, true);
    ASSERT_TRUE(scriptEnded(30s));
    EXPECT_FALSE(fs::exists(install));
    EXPECT_TRUE(fs::exists(root_ / "Apps!"));
    for (const std::string &other : others) {
        EXPECT_TRUE(fs::exists(root_ / other / "UninstallZOLVAN.exe")) << other;
    }
}

// Open without delete sharing, as a running program's file is.
HANDLE holdOpen(const fs::path &file) {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

TEST_F(ScriptRun, WaitsUntilTheUninstallerHasEnded) {
    const fs::path install = installDir("Сварка");
    touch(library());
    HANDLE held = holdOpen(install / "UninstallZOLVAN.exe");
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    start(install, true, uninstaller::kDeleteAttempts);

    // The library goes before the first attempt on the uninstaller.
    EXPECT_TRUE(waitFor([&] { return !fs::exists(library()); }, 30s));
    // A second pause means a second failed attempt: the script waits.
    ScriptProcess script;
    ASSERT_TRUE(script.found()) << "no interpreter of this test's running";
    EXPECT_TRUE(waitFor([&] { return script.pauses() >= 2; }, 30s)) << "no second attempt";
    EXPECT_TRUE(script.running());
    EXPECT_TRUE(fs::exists(install / "UninstallZOLVAN.exe"));

    CloseHandle(held);
    ASSERT_TRUE(scriptEnded(30s));
    EXPECT_FALSE(fs::exists(install));
}

TEST_F(ScriptRun, GivesUpAfterItsAttempts) {
    const fs::path install = installDir("Сварка");
    HANDLE held = holdOpen(install / "UninstallZOLVAN.exe");
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    start(install, false, 2);

    const bool ended = scriptEnded(30s);
    CloseHandle(held);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(fs::exists(install / "UninstallZOLVAN.exe"));
}

} // namespace
} // namespace zolvan::uninstaller
