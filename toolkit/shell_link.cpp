// VB5StKit.dll: the setup programs' shortcut calls. Texts arrive in the ANSI
// code page; everything past the entry points is UTF-16 and W calls.
#include "link_place.h"
#include "win/wide.h"

#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <optional>
#include <string>

namespace {

using zolvan::win::narrow;
using zolvan::win::widen;

std::optional<std::wstring> fromAnsi(LPCSTR text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    if (*text == '\0') {
        return std::wstring();
    }
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
    wide.resize(static_cast<std::size_t>(size) - 1);
    return wide;
}

std::optional<std::wstring> knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path);
    std::optional<std::wstring> folder;
    if (SUCCEEDED(hr)) {
        folder = path;
    }
    CoTaskMemFree(path);
    return folder;
}

// The real folder a setup program means by its folder text.
std::optional<std::wstring> linkFolder(const std::wstring &folder) {
    const zolvan::toolkit::LinkPlace place = zolvan::toolkit::placeOf(narrow(folder));
    const auto base = knownFolder(
        place.base == zolvan::toolkit::LinkBase::Desktop ? FOLDERID_Desktop : FOLDERID_Programs);
    if (!base) {
        return std::nullopt;
    }
    return widen(zolvan::toolkit::joinFolder(narrow(*base), place.relative));
}

std::wstring linkFile(const std::wstring &folder, const std::wstring &name) {
    return widen(zolvan::toolkit::linkFilePath(narrow(folder), narrow(name)));
}

// COM for the length of one call, unless the caller already has it.
class ComScope {
public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(hr_)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope &) = delete;
    ComScope &operator=(const ComScope &) = delete;
    // A thread already in the multithreaded apartment can still use COM.
    bool usable() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT hr_;
};

template <class T> struct Released {
    T *p = nullptr;
    ~Released() {
        if (p != nullptr) {
            p->Release();
        }
    }
};

bool saveShellLink(const std::wstring &file, const std::wstring &target,
                   const std::wstring &arguments) {
    Released<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&link.p)))) {
        return false;
    }
    const std::wstring workingFolder = widen(zolvan::toolkit::folderOf(narrow(target)));
    if (FAILED(link.p->SetPath(target.c_str())) ||
        FAILED(link.p->SetArguments(arguments.c_str())) ||
        FAILED(link.p->SetWorkingDirectory(workingFolder.c_str()))) {
        return false;
    }
    Released<IPersistFile> persist;
    if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persist.p)))) {
        return false;
    }
    return SUCCEEDED(persist.p->Save(file.c_str(), TRUE));
}

} // namespace

// Both return 1 on success and 0 on failure; the setup programs ignore it.
extern "C" long __stdcall fCreateShellLink(LPCSTR folder, LPCSTR shortcutName, LPCSTR targetPath,
                                           LPCSTR arguments) {
    const auto wideFolder = fromAnsi(folder);
    const auto name = fromAnsi(shortcutName);
    const auto target = fromAnsi(targetPath);
    const auto args = fromAnsi(arguments == nullptr ? "" : arguments);
    if (!wideFolder || !name || name->empty() || !target || !args) {
        return 0;
    }
    const auto place = linkFolder(*wideFolder);
    if (!place) {
        return 0;
    }
    const int created = SHCreateDirectoryExW(nullptr, place->c_str(), nullptr);
    if (created != ERROR_SUCCESS && created != ERROR_ALREADY_EXISTS &&
        created != ERROR_FILE_EXISTS) {
        return 0;
    }
    const ComScope com;
    if (!com.usable()) {
        return 0;
    }
    return saveShellLink(linkFile(*place, *name), *target, *args) ? 1 : 0;
}

extern "C" long __stdcall fRemoveShellLink(LPCSTR folder, LPCSTR shortcutName) {
    const auto wideFolder = fromAnsi(folder);
    const auto name = fromAnsi(shortcutName);
    if (!wideFolder || !name || name->empty()) {
        return 0;
    }
    const auto place = linkFolder(*wideFolder);
    if (!place) {
        return 0;
    }
    return DeleteFileW(linkFile(*place, *name).c_str()) ? 1 : 0;
}
