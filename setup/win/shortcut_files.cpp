/*
 * Works out where the shortcut library puts a shortcut file, without calling it. links::placeOf
 * splits the shortcut folder into an all-users base folder and a path below it. The shell is asked
 * for the base folder's path, and the links helpers join the relative part and the link file name
 * onto it. shortcutFiles runs this over every shortcutRemovals entry and keeps each resulting path
 * once.
 */
#include "setup/win/shortcut_files.h"

#include "common/win/all_users_folder.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "setup/install_layout.h"

#include <shlobj.h>

#include <algorithm>

namespace zolvan::setup {
namespace {

// Views the wchar_t text as char16_t, since on Windows both hold UTF-16 code units. The view
// points into `text`, so it is valid only while that string lives.
std::u16string_view utf16(const std::wstring &text) {
    return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
}

} // namespace

std::string shortcutFile(const std::wstring &folder, const std::wstring &name) {
    const links::LinkPlace place = links::placeOf(utf16(folder));
    win::CoTaskMemory<PWSTR> base;
    const HRESULT result = SHGetKnownFolderPath(links::allUsersFolder(place.base), KF_FLAG_DEFAULT,
                                                nullptr, base.put());
    // A failing HRESULT is passed to systemFailure as a DWORD, so the message carries the shell's
    // own code.
    if (FAILED(result)) {
        throw win::systemFailure("Не удалось узнать папку ярлыков", static_cast<DWORD>(result));
    }
    const std::wstring baseFolder(base.get());
    const links::PathText placeFolder = links::joinFolder(utf16(baseFolder), place.relative);
    const links::PathText file = links::linkFilePath(placeFolder.view(), utf16(name));
    return win::narrow(std::wstring(reinterpret_cast<const wchar_t *>(file.c_str())));
}

std::vector<std::string> shortcutFiles() {
    std::vector<std::string> files;
    for (const ShortcutRemoval &place : shortcutRemovals()) {
        const std::string file = shortcutFile(win::widen(place.folder), win::widen(place.name));
        // A linear search keeps the first place's order and drops a path that a later place
        // repeats.
        if (std::ranges::find(files, file) == files.end()) {
            files.push_back(file);
        }
    }
    return files;
}

} // namespace zolvan::setup
