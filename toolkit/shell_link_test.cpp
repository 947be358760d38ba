// VB5StKit.dll as the setup programs use it: loaded by full path, called with
// ANSI (code page 1251) texts, making real shell links in the all-users
// folders and none in the user's own.
#include "common/encoding.h"
#include "common/win/wide.h"

#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CreateLink = long(__stdcall *)(LPCSTR, LPCSTR, LPCSTR, LPCSTR);
using RemoveLink = long(__stdcall *)(LPCSTR, LPCSTR);

const char *const kName = "Shortcut to ZOLVAN";

// Gives the code page 1251 bytes that a setup program would pass. A character that cannot be
// converted is reported as a test failure, and an empty string is returned so that the test can go
// on.
std::string cp1251(const std::string &utf8) {
    const auto bytes = zolvan::utf8ToCp1251(utf8);
    EXPECT_TRUE(bytes.has_value()) << utf8;
    return bytes.value_or("");
}

// Flag 0 does not create the folder. The result is "" when the folder cannot be found.
std::wstring knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    EXPECT_EQ(SHGetKnownFolderPath(id, 0, nullptr, &path), S_OK);
    std::wstring folder = path != nullptr ? path : L"";
    CoTaskMemFree(path);
    return folder;
}

// Any attributes count as existing, whether for a file or a folder.
bool exists(const std::wstring &path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct LinkFields {
    std::wstring path;
    std::wstring workingFolder;
    std::wstring arguments;
};

// Reads a saved link back through the shell, in COM of its own, so that the
// library's calls run on a thread without COM as in the setup programs.
LinkFields readLink(const std::wstring &file) {
    LinkFields fields;
    EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    IShellLinkW *link = nullptr;
    IPersistFile *persist = nullptr;
    wchar_t buffer[MAX_PATH] = {};
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persist))) &&
        SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
        // SLGP_RAWPATH reads the path as it is stored in the link.
        if (SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH))) {
            fields.path = buffer;
        }
        if (SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH))) {
            fields.workingFolder = buffer;
        }
        // The buffer still holds the working folder, so it is cleared in case GetArguments writes
        // nothing into it.
        buffer[0] = L'\0';
        if (SUCCEEDED(link->GetArguments(buffer, MAX_PATH))) {
            fields.arguments = buffer;
        }
    } else {
        ADD_FAILURE() << "cannot load " << zolvan::win::narrow(file);
    }
    if (persist != nullptr) {
        persist->Release();
    }
    if (link != nullptr) {
        link->Release();
    }
    CoUninitialize();
    return fields;
}

class ShellLinkLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The library converts with CP_ACP, so these 1251 bytes only read as Cyrillic when the
        // ANSI code page is 1251.
        ASSERT_EQ(GetACP(), 1251u) << "run with a Russian locale (LC_ALL=ru_RU.UTF-8)";
        wchar_t exe[MAX_PATH] = {};
        ASSERT_GT(GetModuleFileNameW(nullptr, exe, MAX_PATH), 0u);
        std::wstring dll = exe;
        // Keeps the executable's folder and its trailing backslash; the library is loaded by full
        // path from beside the test.
        dll.erase(dll.find_last_of(L'\\') + 1);
        dll += L"VB5StKit.dll";
        library_ = LoadLibraryW(dll.c_str());
        ASSERT_NE(library_, nullptr) << zolvan::win::narrow(dll);
        // The cast goes through void* to turn the FARPROC into the typed function pointer.
        create_ = reinterpret_cast<CreateLink>(
            reinterpret_cast<void *>(GetProcAddress(library_, "fCreateShellLink")));
        remove_ = reinterpret_cast<RemoveLink>(
            reinterpret_cast<void *>(GetProcAddress(library_, "fRemoveShellLink")));
        ASSERT_NE(create_, nullptr);
        ASSERT_NE(remove_, nullptr);

        // A real target in a Cyrillic folder, so the target text crosses code page 1251 too.
        wchar_t temp[MAX_PATH] = {};
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
        // GetTempPathW ends in a backslash, so the name is appended directly.
        targetFolder_ = std::wstring(temp) + L"ZOLVAN Тест";
        target_ = targetFolder_ + L"\\zolvan.exe";
        // The result is ignored because the folder may be left over from an earlier run;
        // CREATE_ALWAYS then empties any old file.
        CreateDirectoryW(targetFolder_.c_str(), nullptr);
        const HANDLE file = CreateFileW(target_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }

    void TearDown() override {
        // Paths that were never made simply fail to delete; made_ also lists the user's own paths,
        // which should not exist.
        for (const auto &link : made_) {
            DeleteFileW(link.c_str());
        }
        DeleteFileW(target_.c_str());
        RemoveDirectoryW(targetFolder_.c_str());
        if (library_ != nullptr) {
            FreeLibrary(library_);
        }
    }

    std::string targetAnsi() const { return cp1251(zolvan::win::narrow(target_)); }

    long create(const std::string &folder, const std::string &name, const std::string &target) {
        // Arguments are always empty here; the tests read them back as empty.
        return create_(folder.c_str(), name.c_str(), target.c_str(), "");
    }

    HMODULE library_ = nullptr;
    CreateLink create_ = nullptr;
    RemoveLink remove_ = nullptr;
    std::wstring targetFolder_;
    std::wstring target_;
    std::vector<std::wstring> made_; // removed again in TearDown whatever happened
};

TEST_F(ShellLinkLibrary, MakesAndRemovesLinksInEveryFolderOfThePlan) {
    struct Case {
        std::string folder; // UTF-8 here, passed in code page 1251
        const KNOWNFOLDERID *place;
        const KNOWNFOLDERID *usersOwn; // where the user's own settings would put it
        std::wstring below;
    };
    // Each case pairs the all-users folder where the link must land with the user's own folder
    // where it must not. For "\Startup", the common Startup folder is expected to be the Startup
    // folder below the common Programs folder.
    const Case cases[] = {
        {"..\\..\\Desktop", &FOLDERID_PublicDesktop, &FOLDERID_Desktop, L""},
        {"..\\..\\Рабочий стол", &FOLDERID_PublicDesktop, &FOLDERID_Desktop, L""},
        {"", &FOLDERID_CommonPrograms, &FOLDERID_Programs, L""},
        {"\\Startup", &FOLDERID_CommonStartup, &FOLDERID_Startup, L""},
        {"\\Сварка", &FOLDERID_CommonPrograms, &FOLDERID_Programs, L"\\Сварка"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        const std::wstring folder = knownFolder(*c.place) + c.below;
        const std::wstring link = folder + L"\\Shortcut to ZOLVAN.lnk";
        const std::wstring usersOwn =
            knownFolder(*c.usersOwn) + c.below + L"\\Shortcut to ZOLVAN.lnk";
        // Both paths are registered before the call, so TearDown removes them even if an assertion
        // ends the test early.
        made_.push_back(link);
        made_.push_back(usersOwn);
        const std::string folderAnsi = cp1251(c.folder);

        ASSERT_EQ(create(folderAnsi, kName, targetAnsi()), 1);
        ASSERT_TRUE(exists(link));
        // The link must not also appear in, or go instead to, the user's own folder.
        EXPECT_FALSE(exists(usersOwn));
        const LinkFields fields = readLink(link);
        EXPECT_EQ(zolvan::win::narrow(fields.path), zolvan::win::narrow(target_));
        // The library sets the working folder to the target's folder.
        EXPECT_EQ(zolvan::win::narrow(fields.workingFolder), zolvan::win::narrow(targetFolder_));
        EXPECT_EQ(fields.arguments, L"");

        // The first removal finds the link and returns 1; the second, below, finds nothing.
        EXPECT_EQ(remove_(folderAnsi.c_str(), kName), 1);
        EXPECT_FALSE(exists(link));
        // Removing what is no longer there is harmless.
        EXPECT_EQ(remove_(folderAnsi.c_str(), kName), 0);
        // Removal deletes only the link file, never its folder.
        EXPECT_TRUE(exists(folder));
        // Only the subfolder that the call created is removed; known folders stay.
        if (!c.below.empty()) {
            RemoveDirectoryW(folder.c_str());
        }
    }
}

TEST_F(ShellLinkLibrary, MakesEveryMissingLevelAndOverwritesAnOldLink) {
    const std::wstring top = knownFolder(FOLDERID_CommonPrograms) + L"\\Сварка";
    const std::wstring folder = top + L"\\Трансформаторы";
    const std::wstring link = folder + L"\\Ярлык.lnk";
    made_.push_back(link);
    const std::string folderAnsi = cp1251("\\Сварка\\Трансформаторы");
    const std::string nameAnsi = cp1251("Ярлык");
    // Neither level may exist beforehand, so the call has to make both.
    ASSERT_FALSE(exists(top));

    const std::wstring other = targetFolder_ + L"\\other.exe"; // a target that does not exist
    // The library does not require the target to exist.
    EXPECT_EQ(create(folderAnsi, nameAnsi, cp1251(zolvan::win::narrow(other))), 1);
    EXPECT_EQ(zolvan::win::narrow(readLink(link).path), zolvan::win::narrow(other));
    // The same folder and name again replace the saved link, so the next read sees the new path.
    EXPECT_EQ(create(folderAnsi, nameAnsi, targetAnsi()), 1);
    EXPECT_EQ(zolvan::win::narrow(readLink(link).path), zolvan::win::narrow(target_));

    EXPECT_EQ(remove_(folderAnsi.c_str(), nameAnsi.c_str()), 1);
    EXPECT_FALSE(exists(link));
    // Removed deepest first, since RemoveDirectoryW only removes empty folders.
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(top.c_str());
}

TEST_F(ShellLinkLibrary, WorksWhenTheCallerAlreadyHasCom) {
    const std::wstring link = knownFolder(FOLDERID_CommonPrograms) + L"\\Shortcut to ZOLVAN.lnk";
    made_.push_back(link);
    // Under the multithreaded model the library's single-threaded join fails with
    // RPC_E_CHANGED_MODE, and the library must go on with the caller's COM.
    for (const DWORD model : {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED}) {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, model)));
        EXPECT_EQ(create("", kName, targetAnsi()), 1) << model;
        // The caller's COM is still there after the call.
        IShellLinkW *link = nullptr;
        EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)),
                  S_OK);
        if (link != nullptr) {
            link->Release();
        }
        // Balances this round's CoInitializeEx before the next model is tried.
        CoUninitialize();
        // Runs after the caller's COM has ended, so the library has to set up COM itself again.
        EXPECT_EQ(remove_("", kName), 1);
    }
}

} // namespace
