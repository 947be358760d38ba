// Runs scripts built by the core through the system's command interpreter, the
// way the uninstaller starts them, on folders made for each case.
#include "uninstaller/core/removal_script.h"

#include "common/win/wide.h"

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace zolvan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The console code page's bytes, or nothing when a character has no place.
std::optional<std::string> toOem(const std::string &utf8) {
    // Converts through UTF-16 twice, first to size the buffer and then to fill it. An empty input
    // returns an empty string before either call.
    const std::wstring wide = win::widen(utf8);
    if (wide.empty()) {
        return std::string();
    }
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(CP_OEMCP, 0, wide.data(), int(wide.size()), nullptr, 0,
                                         nullptr, &usedDefault);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_OEMCP, 0, wide.data(), int(wide.size()), bytes.data(), size, nullptr,
                        &usedDefault);
    // Any character that had to fall back to the default character, such as "Ω" in the run cases,
    // makes the whole result nothing rather than a lossy string.
    if (usedDefault) {
        return std::nullopt;
    }
    return bytes;
}

// The spelling the uninstaller uses: the path itself, else its short form.
std::optional<std::string> spellForConsole(const std::string &path) {
    // A path that converts as it stands is kept. Only otherwise is the file system asked for its
    // short form.
    if (toOem(path)) {
        return path;
    }
    const std::wstring wide = win::widen(path);
    std::wstring shortPath(MAX_PATH, L'\0');
    // GetShortPathNameW returns zero on failure, the length without the terminator on success, or
    // the size it needs when MAX_PATH is too small. So only 1 to MAX_PATH-1 is a usable result.
    const DWORD size = GetShortPathNameW(wide.c_str(), shortPath.data(), MAX_PATH);
    if (size == 0 || size >= MAX_PATH) {
        return std::nullopt;
    }
    shortPath.resize(size);
    std::string spelled = win::narrow(shortPath);
    // A short form may still hold characters the code page lacks, for example when the volume
    // keeps no short names, so it is converted again.
    return toOem(spelled) ? std::optional(spelled) : std::nullopt;
}

// Polls every 50 ms, returning true as soon as the condition holds or false once the deadline has
// passed. The condition is always tested at least once.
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

void touch(const fs::path &file) {
    // Creates or truncates the file and writes one byte, so it exists and has content.
    std::ofstream(file) << "x";
}

// The pauses a script has begun between its attempts: the ping programs its
// interpreter started. Each is held open once seen, so that an ended one's
// process id cannot come back as a new pause.
class Pauses {
public:
    explicit Pauses(DWORD script) : script_(script) {}
    ~Pauses() {
        for (const auto &[id, process] : seen_) {
            CloseHandle(process);
        }
    }
    Pauses(const Pauses &) = delete;
    Pauses &operator=(const Pauses &) = delete;

    // Takes a fresh process snapshot and adds each ping.exe whose parent is the script's
    // interpreter and that was not seen before. The result counts every pause seen since
    // construction, not those running now, so a wait can ask for a total.
    std::size_t count() {
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more;
             more = Process32NextW(snapshot, &entry)) {
            if (entry.th32ParentProcessID != script_ ||
                _wcsicmp(entry.szExeFile, L"ping.exe") != 0 || seen_.count(entry.th32ProcessID)) {
                continue;
            }
            // A ping that ended before it could be opened is not counted.
            if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
                seen_.emplace(entry.th32ProcessID, process);
            }
        }
        CloseHandle(snapshot);
        return seen_.size();
    }

private:
    DWORD script_;
    std::map<DWORD, HANDLE> seen_;
};

class ScriptRun : public testing::Test {
protected:
    // Each test process gets its own root. "sys" stands for the system folder and holds the two
    // libraries; "tmp" stands for the temporary folder and holds the script's private folder.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        root_ = fs::path(temp) / ("zolvan-script-run-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(root_ / "sys");
        fs::create_directories(root_ / "tmp" / kFolderName);
        touch(root_ / "sys" / "msvbvm60.dll");
        touch(root_ / "sys" / "VB5StKit.dll");
    }
    void TearDown() override {
        if (script_) {
            CloseHandle(script_);
        }
        std::error_code ignored;
        // Errors are ignored so that a file still held after a failed case does not turn teardown
        // into a second failure.
        fs::remove_all(root_, ignored);
    }

    fs::path installDir(const std::string &name) {
        const fs::path dir = root_ / win::widen(name);
        fs::create_directories(dir);
        touch(dir / "UninstallZOLVAN.exe");
        return dir;
    }
    fs::path scriptFolder() const { return root_ / "tmp" / kFolderName; }

    // Writes the script as the uninstaller does and starts it hidden.
    void start(const fs::path &install, bool runtime, bool toolkit, int attempts) {
        // The folders go through the same spelling the uninstaller uses, so an install folder with
        // no console form runs on its short name.
        const SpelledFolders spelled =
            spellFolders({win::narrow(install.wstring()), win::narrow((root_ / "sys").wstring()),
                          win::narrow((root_ / "tmp").wstring())},
                         spellForConsole);
        ASSERT_FALSE(spelled.unspellable) << *spelled.unspellable;
        spelledInstallDir_ = spelled.folders.installDir;
        ScriptInputs inputs{spelled.folders, kFolderName, runtime, toolkit, attempts};

        std::string text;
        for (const std::string &line : removalScriptLines(inputs)) {
            const auto bytes = toOem(line);
            ASSERT_TRUE(bytes) << line;
            // Each line becomes console code page bytes with CRLF. The file is written in binary
            // so the stream adds no translation, and a line that cannot be converted fails the
            // test.
            text += *bytes + "\r\n";
        }
        const fs::path script = scriptFolder() / kScriptFileName;
        std::ofstream(script, std::ios::binary) << text;

        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        // NOCLOSEPROCESS returns a handle on the interpreter that runs the script; NOASYNC makes
        // the call finish launching before it returns.
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
        info.lpVerb = L"open";
        info.lpFile = script.c_str();
        info.lpParameters = L"";
        info.nShow = SW_HIDE;
        ASSERT_TRUE(ShellExecuteExW(&info)) << GetLastError();
        if (script_) {
            CloseHandle(script_);
        }
        script_ = info.hProcess;
        ASSERT_NE(script_, nullptr) << "no handle on the script's interpreter";
    }

    // A zero-length wait times out only while the interpreter is still alive.
    bool scriptRunning() const { return WaitForSingleObject(script_, 0) == WAIT_TIMEOUT; }

    // The script's last act is removing its own folder.
    bool scriptEnded(std::chrono::milliseconds deadline) {
        return waitFor([&] { return !fs::exists(scriptFolder()); }, deadline);
    }

    static constexpr const char *kFolderName = "zolvan-run1";
    fs::path root_;
    std::string spelledInstallDir_;
    HANDLE script_ = nullptr;
};

// Each case runs a whole script on a fresh install folder. Names with "&", "%", "^", "!" and
// parentheses must survive quoting, a name with "Ω" must be reached through its short form, and a
// user's file must keep the folder while the uninstaller itself still goes.
TEST_F(ScriptRun, RemovesTheUninstallerItsFolderTheLibrariesAndItself) {
    struct Case {
        const char *folder;
        bool extraFile; // the calculator's report keeps the folder
        bool libraries;
        bool shortForm; // the script names the folder by its short form
    };
    const std::vector<Case> cases = {
        {"Мои & 100% сварка (x) ^!", false, true, false},
        {"Program Files", false, false, false},
        {"Сварка Ω", false, false, true}, // "Ω" has no place in the console code page
        {"Отчёты", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path install = installDir(c.folder);
        if (c.extraFile) {
            touch(install / "report.txt");
        }
        // The previous case's script removed its own folder and perhaps the libraries, so both are
        // put back before the next start.
        fs::create_directories(scriptFolder());
        touch(root_ / "sys" / "msvbvm60.dll");
        touch(root_ / "sys" / "VB5StKit.dll");

        start(install, c.libraries, c.libraries, kDeleteAttempts);
        ASSERT_TRUE(scriptEnded(30s));
        // The spelled folder differs from the real one only when the short form had to be used.
        EXPECT_EQ(spelledInstallDir_ != win::narrow(install.wstring()), c.shortForm);
        EXPECT_FALSE(fs::exists(install / "UninstallZOLVAN.exe"));
        EXPECT_EQ(fs::exists(install), c.extraFile);
        EXPECT_EQ(fs::exists(root_ / "sys" / "msvbvm60.dll"), !c.libraries);
        EXPECT_EQ(fs::exists(root_ / "sys" / "VB5StKit.dll"), !c.libraries);
        EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
    }
}

// Open without delete sharing, as a running program's file is.
HANDLE holdOpen(const fs::path &file) {
    // Sharing read but not delete makes the script's del fail as long as the handle stays open.
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

TEST_F(ScriptRun, WaitsUntilTheUninstallerHasEnded) {
    const fs::path install = installDir("Сварка");
    HANDLE held = holdOpen(install / "UninstallZOLVAN.exe");
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    start(install, true, false, kDeleteAttempts);

    // The libraries go before the first attempt on the uninstaller.
    EXPECT_TRUE(waitFor([&] { return !fs::exists(root_ / "sys" / "msvbvm60.dll"); }, 30s));
    // A second pause means a second failed attempt: the script waits.
    Pauses pauses(GetProcessId(script_));
    // Pauses begin counting only here, so two of them mean at least two delete attempts failed
    // while the file was held.
    EXPECT_TRUE(waitFor([&] { return pauses.count() >= 2; }, 30s)) << "no second attempt";
    EXPECT_TRUE(scriptRunning());
    EXPECT_TRUE(fs::exists(install / "UninstallZOLVAN.exe"));

    // Releasing the file lets the next attempt delete it; the script then removes the now empty
    // install folder and itself.
    CloseHandle(held);
    ASSERT_TRUE(scriptEnded(30s));
    EXPECT_FALSE(fs::exists(install));
    EXPECT_TRUE(fs::exists(root_ / "sys" / "VB5StKit.dll"));
}

TEST_F(ScriptRun, GivesUpAfterItsAttempts) {
    const fs::path install = installDir("Сварка");
    HANDLE held = holdOpen(install / "UninstallZOLVAN.exe");
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // With two attempts the loop makes one pause and then gives up, well within the deadline, and
    // the held file stays.
    start(install, false, false, 2);

    const bool ended = scriptEnded(30s);
    // The handle is closed only after the wait, so the file stays held for the whole run even if
    // the script ends late.
    CloseHandle(held);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(fs::exists(install / "UninstallZOLVAN.exe"));
}

} // namespace
} // namespace zolvan
