#include "installer/app/setup_actions.h"

#include "common/win/code_page.h"
#include "common/win/file_bytes.h"
#include "common/win/message_box.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "installer/core/scripting_errors.h"
#include "common/win/system_error.h"
#include "installer/core/shortcut_texts.h"
#include "installer/app/user_shell.h"
#include "installer/core/wizard_model.h"
#include "installer/app/extract_item.h"

#include <oleauto.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace zolvan::installer {
namespace {

// The whole file; nothing when it cannot be opened or read, and then
// GetLastError() says why.
std::optional<std::string> readWholeFile(const std::string &path) {
    const HANDLE file =
        CreateFileW(win::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = win::readToEnd(file);
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return bytes;
}

ExistingFile compareWithPayload(const std::string &path, setup::PayloadItem item) {
    if (GetFileAttributesW(win::widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        return ExistingFile::Absent;
    }
    const std::optional<std::string> bytes = readWholeFile(path);
    const std::vector<std::uint8_t> payload = loadPayloadItem(GetModuleHandleW(nullptr), item);
    // A file that cannot be read counts as different: writing it tells why.
    const auto same = [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; };
    return bytes && std::equal(bytes->begin(), bytes->end(), payload.begin(), payload.end(), same)
               ? ExistingFile::Identical
               : ExistingFile::Different;
}

struct ComReleaser {
    void operator()(IUnknown *object) const { object->Release(); }
};

// The object's own codes are run-time error numbers; the system's come
// wrapped in an HRESULT, which the system's message table may not know.
std::string comReason(HRESULT result, const EXCEPINFO &exception) {
    if (exception.bstrDescription && *exception.bstrDescription) {
        return win::narrow(exception.bstrDescription);
    }
    const HRESULT code = exception.scode ? exception.scode : result;
    if (const auto text = scriptingErrorText(static_cast<std::uint32_t>(code))) {
        return *text;
    }
    if (HRESULT_FACILITY(code) == FACILITY_WIN32) {
        return win::systemErrorText(HRESULT_CODE(code));
    }
    return win::systemErrorText(static_cast<DWORD>(code));
}

} // namespace

std::string readFileBytes(const std::string &path) {
    std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) {
        throw win::systemFailure("Не удалось прочитать файл", path, GetLastError());
    }
    return std::move(*bytes);
}

void writeSetupDirFiles(const std::string &setupDir) {
    for (const setup::PayloadWrite &write : setup::setupDirWrites(setupDir)) {
        if (write.item == setup::PayloadItem::Toolkit) {
            const bool loaded = GetModuleHandleW(win::widen(write.path).c_str()) != nullptr;
            if (!rewriteToolkit(compareWithPayload(write.path, write.item), loaded)) {
                continue;
            }
        }
        ExtractItem(write.item, write.path);
    }
}

// Not a directory search: that misses "C:\Apps\" and "C:\", and a wildcard
// would find whatever it matches.
bool folderExists(const std::string &path) {
    return GetFileAttributesW(win::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string freeSpaceLabel(const std::string &destDir) {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceW(win::widen(volumeRoot(destDir)).c_str(), &sectorsPerCluster,
                           &bytesPerSector, &freeClusters, &totalClusters)) {
        sectorsPerCluster = bytesPerSector = freeClusters = 0;
    }
    return freeSpaceText(freeClusters, sectorsPerCluster, bytesPerSector);
}

std::string browseForFolder(HWND owner) {
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = L"Select Folder";
    info.ulFlags = BIF_DONTGOBELOWDOMAIN;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    if (!item) {
        return {};
    }
    wchar_t path[MAX_PATH] = {};
    const BOOL hasPath = SHGetPathFromIDListW(item, path);
    CoTaskMemFree(item);
    return hasPath ? win::narrow(path) : std::string();
}

void createFolder(const std::string &path) {
    const auto fail = [&path](const std::string &reason) {
        return std::runtime_error("Не удалось создать папку \"" + path + "\": " + reason + ".");
    };
    CLSID classId;
    HRESULT result = CLSIDFromProgID(L"Scripting.FileSystemObject", &classId);
    IDispatch *created = nullptr;
    if (SUCCEEDED(result)) {
        result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                  IID_IDispatch, reinterpret_cast<void **>(&created));
    }
    if (FAILED(result)) {
        throw fail("нет объекта Scripting.FileSystemObject: " +
                   win::systemErrorText(static_cast<DWORD>(result)));
    }
    const std::unique_ptr<IDispatch, ComReleaser> fileSystem(created);

    LPOLESTR method = const_cast<LPOLESTR>(L"CreateFolder");
    DISPID methodId = 0;
    result = fileSystem->GetIDsOfNames(IID_NULL, &method, 1, LOCALE_USER_DEFAULT, &methodId);
    if (FAILED(result)) {
        throw fail("у объекта Scripting.FileSystemObject нет метода CreateFolder: " +
                   win::systemErrorText(static_cast<DWORD>(result)));
    }
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocString(win::widen(path).c_str());
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    VARIANT folder;
    VariantInit(&folder);
    EXCEPINFO exception{};
    result = fileSystem->Invoke(methodId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                &parameters, &folder, &exception, nullptr);
    VariantClear(&argument);
    VariantClear(&folder);
    const std::string reason = FAILED(result) ? comReason(result, exception) : std::string();
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    if (FAILED(result)) {
        throw fail(reason);
    }
}

std::optional<std::string> createShortcuts(const std::string &setupDir,
                                           const std::vector<setup::ShortcutCall> &calls) {
    const AnsiShortcutCalls texts = ansiShortcutCalls(
        calls, [](std::string_view text) { return win::toCodePage(text, CP_ACP); });
    if (texts.refusal) {
        return texts.refusal;
    }
    if (texts.calls.empty()) {
        return std::nullopt;
    }
    using CreateShellLink = long(__stdcall *)(LPCSTR, LPCSTR, LPCSTR, LPCSTR);
    const std::string path = setup::joinPath(setupDir, setup::kToolkitFile);
    const HMODULE library = loadCarriedToolkit(path);
    const auto createShellLink = reinterpret_cast<CreateShellLink>(
        reinterpret_cast<void *>(GetProcAddress(library, "fCreateShellLink")));
    if (!createShellLink) {
        const DWORD error = GetLastError();
        FreeLibrary(library);
        throw win::systemFailure("Не найдена функция fCreateShellLink в библиотеке", path, error);
    }
    for (const AnsiShortcutCall &call : texts.calls) {
        createShellLink(call.folder.c_str(), call.name.c_str(), call.target.c_str(),
                        call.arguments.c_str());
    }
    // Released, so that "Finish" can take the file from beside the installer.
    FreeLibrary(library);
    return std::nullopt;
}

void writeRegistry(const std::vector<setup::RegistryKeyWrite> &plan) {
    // Query and set values, create and enumerate sub-keys, notify, create link.
    constexpr REGSAM kAccess = 0x3F;
    for (const setup::RegistryKeyWrite &write : plan) {
        const std::wstring key = win::widen(write.key);
        HKEY handle = nullptr;
        DWORD disposition = 0;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            kAccess, nullptr, &handle, &disposition) == ERROR_SUCCESS) {
            RegCloseKey(handle);
        }
        for (const setup::RegistryStringValue &value : write.values) {
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, kAccess, &handle) !=
                ERROR_SUCCESS) {
                continue;
            }
            const std::wstring data = win::widen(value.data);
            RegSetValueExW(handle, win::widen(value.name).c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE *>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(handle);
        }
    }
}

void shellOpen(const std::string &path) {
    openAsUser(path, openThroughDesktopShell, openDirectly);
}

} // namespace zolvan::installer
