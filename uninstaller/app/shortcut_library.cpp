#include "uninstaller/app/shortcut_library.h"

#include "common/win/wide.h"

namespace zolvan::uninstaller {
namespace {

// The library takes its texts in the ANSI code page.
std::string toAnsi(const std::string &utf8) {
    const std::wstring wide = win::widen(utf8);
    if (wide.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

} // namespace

bool ShortcutLibrary::removeShortcut(const std::string &folder, const std::string &name) {
    if (!module_) {
        module_ = LoadLibraryW(win::widen(path_).c_str());
        if (!module_) {
            return false;
        }
        remove_ = reinterpret_cast<RemoveShellLink>(
            reinterpret_cast<void *>(GetProcAddress(module_, "fRemoveShellLink")));
    }
    if (!remove_) {
        return false;
    }
    remove_(toAnsi(folder).c_str(), toAnsi(name).c_str());
    return true;
}

void ShortcutLibrary::unload() {
    if (module_) {
        FreeLibrary(module_);
        module_ = nullptr;
        remove_ = nullptr;
    }
}

} // namespace zolvan::uninstaller
