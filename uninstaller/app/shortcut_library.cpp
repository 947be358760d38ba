#include "uninstaller/app/shortcut_library.h"

#include "common/win/code_page.h"
#include "common/win/file_bytes.h"
#include "common/win/wide.h"

namespace zolvan::uninstaller {

// The bytes are read, judged and loaded while no one can change them.
bool ShortcutLibrary::load() {
    const std::wstring path = win::widen(path_);
    file_.reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::optional<std::string> bytes =
        file_ ? win::readToEnd(file_.get()) : std::optional<std::string>();
    if (!bytes || sha256(*bytes) != carried_) {
        file_.reset();
        return false;
    }
    module_.reset(LoadLibraryW(path.c_str()));
    remove_ = module_ ? reinterpret_cast<RemoveShellLink>(reinterpret_cast<void *>(
                            GetProcAddress(module_.get(), "fRemoveShellLink")))
                      : nullptr;
    if (!remove_) {
        unload();
        return false;
    }
    return true;
}

bool ShortcutLibrary::removeShortcut(const std::string &folder, const std::string &name) {
    if (!module_ && !load()) {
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
    remove_ = nullptr;
    module_.reset();
    file_.reset();
}

} // namespace zolvan::uninstaller
