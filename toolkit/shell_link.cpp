// VB5StKit.dll: the setup programs' shortcut calls. Texts arrive in the ANSI
// code page; everything past the entry points is UTF-16 and W calls. Plain
// Win32 code: no allocation beyond the system's, no exceptions, no C++
// runtime.
#include "common/link_place.h"
#include "common/win/all_users_folder.h"
#include "common/win/owner.h"

#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

using zolvan::links::PathText;

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16");

const wchar_t *wide(const PathText &text) {
    return reinterpret_cast<const wchar_t *>(text.c_str());
}

std::u16string_view utf16(const wchar_t *text) {
    return {reinterpret_cast<const char16_t *>(text), static_cast<std::size_t>(lstrlenW(text))};
}

// False when the text is missing, cannot be converted or is too long.
bool fromAnsi(LPCSTR text, PathText &out) {
    if (text == nullptr) {
        return false;
    }
    wchar_t buffer[zolvan::links::kPathCapacity];
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, buffer,
                                         static_cast<int>(zolvan::links::kPathCapacity));
    if (size <= 0) {
        return false;
    }
    out.append(utf16(buffer));
    return out.fits();
}

// The real folder a setup program means by its folder text: one of the
// all-users folders, never one the user's own settings choose.
bool linkFolder(const PathText &folder, PathText &out) {
    const zolvan::links::LinkPlace place = zolvan::links::placeOf(folder.view());
    zolvan::win::CoTaskMemory<PWSTR> base;
    const HRESULT hr = SHGetKnownFolderPath(zolvan::links::allUsersFolder(place.base),
                                            KF_FLAG_CREATE, nullptr, base.put());
    if (SUCCEEDED(hr)) {
        out = zolvan::links::joinFolder(utf16(base.get()), place.relative);
    }
    return SUCCEEDED(hr) && out.fits();
}

bool saveShellLink(const PathText &file, const PathText &target, const PathText &arguments) {
    const PathText workingFolder = zolvan::links::folderOf(target.view());
    zolvan::win::ComPtr<IShellLinkW> link;
    if (!workingFolder.fits() ||
        FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.putVoid()))) {
        return false;
    }
    if (FAILED(link->SetPath(wide(target))) || FAILED(link->SetArguments(wide(arguments))) ||
        FAILED(link->SetWorkingDirectory(wide(workingFolder)))) {
        return false;
    }
    zolvan::win::ComPtr<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, persist.putVoid()))) {
        return false;
    }
    return SUCCEEDED(persist->Save(wide(file), TRUE));
}

} // namespace

// Both return 1 on success and 0 on failure; the setup programs ignore it.
extern "C" long __stdcall fCreateShellLink(LPCSTR folder, LPCSTR shortcutName, LPCSTR targetPath,
                                           LPCSTR arguments) {
    PathText folderText, name, target, args, place;
    if (!fromAnsi(folder, folderText) || !fromAnsi(shortcutName, name) || name.size() == 0 ||
        !fromAnsi(targetPath, target) || !fromAnsi(arguments == nullptr ? "" : arguments, args) ||
        !linkFolder(folderText, place)) {
        return 0;
    }
    const PathText file = zolvan::links::linkFilePath(place.view(), name.view());
    if (!file.fits()) {
        return 0;
    }
    const int created = SHCreateDirectoryExW(nullptr, wide(place), nullptr);
    if (created != ERROR_SUCCESS && created != ERROR_ALREADY_EXISTS &&
        created != ERROR_FILE_EXISTS) {
        return 0;
    }
    // COM for the length of the call, unless the caller already has it; a
    // thread already in the multithreaded apartment can still use COM.
    HRESULT joined = E_FAIL;
    const zolvan::win::ComApartment com =
        zolvan::win::joinComApartment(COINIT_APARTMENTTHREADED, &joined);
    if (!com && joined != RPC_E_CHANGED_MODE) {
        return 0;
    }
    return saveShellLink(file, target, args) ? 1 : 0;
}

extern "C" long __stdcall fRemoveShellLink(LPCSTR folder, LPCSTR shortcutName) {
    PathText folderText, name, place;
    if (!fromAnsi(folder, folderText) || !fromAnsi(shortcutName, name) || name.size() == 0 ||
        !linkFolder(folderText, place)) {
        return 0;
    }
    const PathText file = zolvan::links::linkFilePath(place.view(), name.view());
    return file.fits() && DeleteFileW(wide(file)) ? 1 : 0;
}
