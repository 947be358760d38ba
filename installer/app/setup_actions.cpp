#include "installer/app/setup_actions.h"

#include "common/win/code_page.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "installer/app/carried_toolkit.h"
#include "installer/app/extract_item.h"
#include "installer/core/shortcut_texts.h"
#include "installer/core/wizard_model.h"

#include <shlobj.h>

namespace zolvan::installer {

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
    const win::CoTaskMemory<PIDLIST_ABSOLUTE> item(SHBrowseForFolderW(&info));
    if (!item) {
        return {};
    }
    wchar_t path[MAX_PATH] = {};
    return SHGetPathFromIDListW(item.get(), path) ? win::narrow(path) : std::string();
}

void createShortcuts(const std::function<const CarriedToolkit &()> &toolkit,
                     const std::vector<setup::ShortcutCall> &calls) {
    const std::vector<AnsiShortcutCall> texts = ansiShortcutCalls(
        calls, [](std::string_view text) { return win::toCodePage(text, CP_ACP); });
    for (const AnsiShortcutCall &call : texts) {
        toolkit().createShellLink(call);
    }
}

void writeRegistry(const std::vector<setup::RegistryKeyWrite> &plan) {
    // Query and set values, create and enumerate sub-keys, notify, create link.
    constexpr REGSAM kAccess = 0x3F;
    for (const setup::RegistryKeyWrite &write : plan) {
        const std::wstring key = win::widen(write.key);
        win::RegistryKey created;
        DWORD disposition = 0;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        kAccess, nullptr, created.put(), &disposition);
        created.reset();
        for (const setup::RegistryStringValue &value : write.values) {
            win::RegistryKey opened;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, kAccess, opened.put()) !=
                ERROR_SUCCESS) {
                continue;
            }
            const std::wstring data = win::widen(value.data);
            RegSetValueExW(opened.get(), win::widen(value.name).c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE *>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        }
    }
}

void writeSystemLibrary(const setup::PayloadWrite &write) {
    const std::vector<std::uint8_t> bytes = loadPayloadItem(GetModuleHandleW(nullptr), write.item);
    const std::wstring path = win::widen(write.path);
    win::FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS) {
            return;
        }
        throw win::systemFailure("Не удалось создать файл", write.path, error);
    }
    try {
        writeWhole(file.get(), bytes, write.path);
        if (!CloseHandle(file.release())) {
            throw win::systemFailure("Не удалось записать файл", write.path, GetLastError());
        }
    } catch (...) {
        file.reset();
        DeleteFileW(path.c_str());
        throw;
    }
}

} // namespace zolvan::installer
