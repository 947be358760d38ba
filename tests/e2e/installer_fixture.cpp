/*
 * Helpers shared by the installer's end-to-end tests, which read what a run left on the machine
 * and check it against what the wizard should leave. Shortcut paths come from known folders,
 * shortcut targets from the shell-link COM object, registry texts with their stored byte length,
 * and payload bytes straight from the installer's resources. removeInstallation undoes the
 * shortcuts, keys and system-folder libraries so each test starts alone, while expectRegistryFor
 * and expectUndoneAndStayed bundle checks that several tests repeat.
 */
#include "tests/e2e/installer_fixture.h"

#include "common/encoding.h"

#include <knownfolders.h>
#include <sddl.h>
#include <shobjidl.h>

namespace zolvan::e2e {

std::vector<std::string> shortcutFiles() {
    return {knownFolder(FOLDERID_PublicDesktop) + kShortcutFile,
            knownFolder(FOLDERID_CommonPrograms) + kShortcutFile,
            knownFolder(FOLDERID_CommonStartup) + kShortcutFile};
}

std::vector<std::string> usersOwnShortcutFiles() {
    return {knownFolder(FOLDERID_Desktop) + kShortcutFile,
            knownFolder(FOLDERID_Programs) + kShortcutFile,
            knownFolder(FOLDERID_Startup) + kShortcutFile};
}

// Needs COM initialized on this thread, as InstallerTest::SetUpTestSuite does. A link that fails
// to load yields an empty string because target stays zeroed, and SLGP_RAWPATH returns the stored
// path without expanding environment variables.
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

// Only a REG_SZ counts: RRF_NOEXPAND leaves a REG_EXPAND_SZ unexpanded, and it is then reported as
// "<missing>" with size 0, just like an absent value or one too long for the 2048-byte buffer.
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

std::string payloadItem(const std::string &installer, int item) {
    HMODULE module = LoadLibraryExW(win::widen(installer).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        throw std::runtime_error("cannot open " + installer);
    }
    // The installer is mapped as data only, so none of its code runs; only the Russian-language
    // CUSTOM resource with id `item` is read.
    const HRSRC found = FindResourceExW(module, L"CUSTOM", MAKEINTRESOURCEW(item),
                                        MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    std::string bytes;
    if (found) {
        const auto *data = static_cast<const char *>(LockResource(LoadResource(module, found)));
        bytes.assign(data, SizeofResource(module, found));
    }
    FreeLibrary(module);
    // A missing resource and an empty one both throw, so a caller never compares against empty
    // bytes.
    if (bytes.empty()) {
        throw std::runtime_error("no payload item " + std::to_string(item));
    }
    return bytes;
}

void removeInstallation() {
    std::error_code ignored;
    // Attributes are cleared first so that read-only installed files do not stop remove_all; every
    // error is ignored, so a machine with nothing installed passes through unchanged.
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
        fs::remove(fsPath(win::systemFolder() + library), ignored);
    }
}

void makeTrustedFolder(const std::string &path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", SDDL_REVISION_1,
        &descriptor, nullptr));
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    const BOOL made = CreateDirectoryW(win::widen(path).c_str(), &security);
    // Read at once, before LocalFree can change the last error.
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    ASSERT_TRUE(made) << path << ": " << error;
}

// The length counts UTF-16 units, not UTF-8 bytes: "abc" gives (3 + 1) * 2 = 8, and each Cyrillic
// letter, two bytes in UTF-8, adds 2 as well.
std::pair<std::string, DWORD> storedText(const std::string &text) {
    return {text, DWORD((utf8ToUtf16(text).size() + 1) * 2)};
}

void expectRegistryFor(const std::string &destDir) {
    EXPECT_EQ(registryText(kProgramKey, L"ZOLVAN"), storedText(destDir + "\\zolvan.exe"));
    EXPECT_EQ(registryText(kUninstallKey, L"DisplayName"), storedText("ZOLVAN(только удаление)"));
    EXPECT_EQ(registryText(kUninstallKey, L"UninstallString"),
              storedText("\"" + destDir + "\\UninstallZOLVAN.exe\""));
}

void expectUndoneAndStayed(const MessageBoxView &box, HWND step2, const std::string &start) {
    EXPECT_EQ(box.caption, "ZOLVAN");
    EXPECT_TRUE(box.text.starts_with(start)) << box.text;
    EXPECT_TRUE(box.text.ends_with(kNothingLeft)) << box.text;
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(box.hasIcon);
    answerAndWait(box, IDOK);
    EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
    // The copying label is back to a single space, so no progress from the undone attempt remains.
    EXPECT_EQ(text(control(step2, Label4)), " ");
}

} // namespace zolvan::e2e
