#include "uninstaller/app/shortcut_library.h"

#include "common/win/code_page.h"
#include "common/win/wide.h"

namespace zolvan::uninstaller {

bool ShortcutLibrary::removeShortcut(const std::string &folder, const std::string &name) {
    if (!module_) {
        module_.reset(LoadLibraryW(win::widen(path_).c_str()));
        if (!module_) {
            return false;
        }
        remove_ = reinterpret_cast<RemoveShellLink>(
            reinterpret_cast<void *>(GetProcAddress(module_.get(), "fRemoveShellLink")));
    }
    if (!remove_) {
        return false;
    }
    // A folder text the ANSI code page cannot hold names no place the
    // installer could have reached: there is nothing to remove there.
    const std::optional<std::string> ansiFolder = win::toCodePage(folder, CP_ACP);
    const std::optional<std::string> ansiName = win::toCodePage(name, CP_ACP);
    if (ansiFolder && ansiName) {
        remove_(ansiFolder->c_str(), ansiName->c_str());
    }
    return true;
}

void ShortcutLibrary::unload() {
    module_.reset();
    remove_ = nullptr;
}

} // namespace zolvan::uninstaller
