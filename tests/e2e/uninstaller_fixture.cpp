/*
 * Helpers for the uninstaller end-to-end tests. They lay out an installation's registry values and
 * shortcuts, spot what appears in the script folder, and read another process's list box. They
 * also build the log lines and box texts a run should show, and check who may use a path.
 * SystemLibraries records the two system-folder libraries when it is built and puts them back when
 * it is destroyed. Shortcuts come from calling fCreateShellLink in VB5StKit.dll, loaded from the
 * tests' own folder.
 */
#include "tests/e2e/uninstaller_fixture.h"

#include "tests/e2e/e2e_security.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <iterator>

namespace zolvan::e2e {

namespace {

// Starts with a backslash so it can be appended directly to each knownFolder result.
const std::string kLinkFile = "\\" + std::string(setup::kShortcutName) + ".lnk";

// fCreateShellLink takes ANSI strings, so UTF-8 goes through UTF-16 to the system code page. The
// buffer allows two bytes per UTF-16 unit plus one, then shrinks to the bytes written, with no
// terminator kept. For example, "Удаление" is 8 units, so the buffer is 17 bytes. A failed
// conversion returns 0 and yields an empty string.
std::string toAnsi(std::string_view utf8) {
    const std::wstring wide = win::widen(utf8);
    std::string bytes(wide.size() * 2 + 1, '\0');
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(),
                                         int(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

} // namespace

std::string tempDir() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return win::narrow(folder);
}

std::string scriptsDir() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemWindowsDirectoryW(folder, MAX_PATH);
    return win::narrow(folder) + "\\Temp\\";
}

// Lists only the top level of scriptsDir. A sorted set lets newEntries take a set difference.
std::set<std::string> tempEntries() {
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(fsPath(scriptsDir()))) {
        names.insert(win::narrow(entry.path().filename().wstring()));
    }
    return names;
}

// Keeps the names present now but absent from `before`, and ignores removed ones. For example,
// before {a, b} and now {a, b, c} gives {c}.
std::set<std::string> newEntries(const std::set<std::string> &before) {
    std::set<std::string> added;
    std::ranges::set_difference(tempEntries(), before, std::inserter(added, added.end()));
    return added;
}

std::vector<std::string> shortcutFiles() {
    return {knownFolder(FOLDERID_PublicDesktop) + kLinkFile,
            knownFolder(FOLDERID_CommonPrograms) + kLinkFile,
            knownFolder(FOLDERID_CommonStartup) + kLinkFile};
}

std::vector<std::string> usersOwnShortcutFiles() {
    return {knownFolder(FOLDERID_Desktop) + kLinkFile, knownFolder(FOLDERID_Programs) + kLinkFile,
            knownFolder(FOLDERID_Startup) + kLinkFile};
}

void makeShortcuts(const std::string &destDir) {
    const std::wstring library = win::widen(ownFolder() + "\\VB5StKit.dll");
    HMODULE module = LoadLibraryW(library.c_str());
    // ASSERT leaves this function on failure, and the rest of the test goes on.
    ASSERT_NE(module, nullptr) << "VB5StKit.dll did not load";
    using CreateShellLink = long(__stdcall *)(LPCSTR, LPCSTR, LPCSTR, LPCSTR);
    const auto create = reinterpret_cast<CreateShellLink>(
        reinterpret_cast<void *>(GetProcAddress(module, "fCreateShellLink")));
    ASSERT_NE(create, nullptr);
    // {true, true, true} ticks every shortcut option. Each call must return 1, and a failure names
    // its folder.
    for (const setup::ShortcutCall &call : setup::shortcutCalls({true, true, true}, destDir)) {
        EXPECT_EQ(create(toAnsi(call.folder).c_str(), toAnsi(call.name).c_str(),
                         toAnsi(call.target).c_str(), toAnsi(call.arguments).c_str()),
                  1)
            << call.folder;
    }
    FreeLibrary(module);
}

// Each key is created under HKEY_LOCAL_MACHINE. The REG_SZ size counts the terminating null, so
// "abc" takes 4 wide chars, which is 8 bytes.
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

// Any failure to open for reading, including a refusal of access, counts as absent.
bool keyExists(std::string_view subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, win::widen(subKey).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// Each item's length is asked first, plus one for the terminator. LB_ERR (-1) is clamped to 0, so
// an item that cannot be read becomes an empty string.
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

// With no names there are no lines, so runLog inserts nothing between its stages.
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

// Each name goes on its own line after a CRLF. Unlike keptLog, this still returns the heading when
// there are no names.
std::string keptBox(const std::string &folder, const std::vector<std::string> &names) {
    std::string text = "Папка \"" + folder + "\" не будет удалена, потому что в ней ваши файлы:";
    for (const std::string &name : names) {
        text += "\r\n" + name;
    }
    return text;
}

// The kept-folder lines sit between "Удаление программы" and the library stage, which always comes
// last.
std::vector<std::string> runLog(bool files, const std::vector<std::string> &keptLines) {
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

// Every allow entry must be administrative relative to the owner. Each offending entry is reported
// separately.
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

SystemLibraries::SystemLibraries() {
    for (std::string_view name : {std::string_view(kRuntimeFile), setup::kToolkitFile}) {
        const std::string path = setup::joinPath(win::systemFolder(), name);
        // An absent library is recorded as nullopt, so the destructor knows to delete it rather
        // than rewrite it.
        saved_.push_back({path, exists(path) ? std::optional(readBytes(path)) : std::nullopt});
    }
}

// This runs when the fixture is destroyed, after endTest. It restores each library's bytes, or
// removes a file that was not there before.
SystemLibraries::~SystemLibraries() {
    for (const auto &[path, bytes] : saved_) {
        if (bytes) {
            writeBytes(path, *bytes);
        } else {
            DeleteFileW(win::widen(path).c_str());
        }
    }
}

} // namespace zolvan::e2e
