/*
 * Writes the toolkit library from the installer's own payload into its private folder, loads it by
 * full path and looks up fCreateShellLink. Any failed step throws win::Failure. createShellLink
 * passes a call's four ANSI strings to that function.
 */
#include "installer/app/carried_toolkit.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "installer/app/extract_item.h"
#include "setup/install_layout.h"

namespace zolvan::installer {

CarriedToolkit::CarriedToolkit(const std::string &tempDir) : folder_(tempDir) {
    const std::string path = setup::joinPath(folder_.path(), setup::kToolkitFile);
    {
        const std::vector<std::uint8_t> bytes =
            loadPayloadItem(GetModuleHandleW(nullptr), setup::PayloadItem::Toolkit);
        const win::FileHandle file = folder_.createFile(setup::bareName(setup::kToolkitFile));
        writeWhole(file.get(), bytes, path);
    }
    // By its full path; what it imports comes from the system folder only,
    // as the installer restricted the search at its start.
    library_.reset(LoadLibraryW(win::widen(path).c_str()));
    if (!library_) {
        throw win::systemFailure("Не удалось загрузить библиотеку", path, GetLastError());
    }
    create_ = reinterpret_cast<CreateShellLink>(
        reinterpret_cast<void *>(GetProcAddress(library_.get(), "fCreateShellLink")));
    if (!create_) {
        throw win::systemFailure("Не найдена функция fCreateShellLink в библиотеке", path,
                                 GetLastError());
    }
}

// The function reports failure as 0.
bool CarriedToolkit::createShellLink(const AnsiShortcutCall &call) const {
    return create_(call.folder.c_str(), call.name.c_str(), call.target.c_str(),
                   call.arguments.c_str()) != 0;
}

} // namespace zolvan::installer
