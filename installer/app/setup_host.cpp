/*
 * Carries out the setup's file and registry work on the real system, under HKEY_LOCAL_MACHINE or
 * on a path, turning failures into exceptions that name the path; removals treat an already
 * missing file, folder, key or value as done. Reads give back exact bytes and value types, so
 * restoreFile and restoreValue can put back what readFile and readValue saw. Two folders can be
 * held through setup::DestinationFolder: held_ for the destination between hold and letGo, and
 * old_ for an earlier folder between holdOld and removeOld or letGoOfOld, with deleteInOld needing
 * holdOld first.
 */
#include "installer/app/setup_host.h"

#include "common/win/file_bytes.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "installer/app/extract_item.h"
#include "setup/install_layout.h"
#include "setup/win/file_removal.h"
#include "setup/win/install_entry.h"
#include "setup/win/shortcut_files.h"

#include <algorithm>

namespace zolvan::installer {
namespace {

// Only for messages: key "Software\X" and name "Path" give "HKEY_LOCAL_MACHINE\Software\X\Path";
// an empty name leaves the key alone.
std::string registryPath(const std::string &key, const std::string &name = {}) {
    return "HKEY_LOCAL_MACHINE\\" + key + (name.empty() ? "" : "\\" + name);
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Converts from the system's ANSI code page, the first call sizing the result; a sizing that fails
// gives 0 or less, clamped to an empty string.
std::wstring fromAnsi(const std::string &text) {
    const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

} // namespace

bool SystemSetupHost::createFolder(const std::string &path) {
    return setup::DestinationFolder::createLevel(path);
}

void SystemSetupHost::writePayload(setup::PayloadItem item, const std::string &temporary,
                                   const std::string &target, FilePlace place) {
    ExtractItem(item, temporary, target, place);
}

void SystemSetupHost::moveFile(const std::string &from, const std::string &to) {
    // With no flags the move neither replaces an existing target nor crosses volumes, so either
    // case throws.
    if (!MoveFileExW(win::widen(from).c_str(), win::widen(to).c_str(), 0)) {
        const DWORD error = GetLastError();
        throw win::Failure("Не удалось переименовать файл \"" + from + "\" в \"" + to +
                           "\": " + win::systemErrorText(error) + ".");
    }
}

void SystemSetupHost::createKey(const std::string &key) {
    win::RegistryKey created;
    // Opens or creates the key; the handle is needed only to create it and is closed when created
    // goes out of scope.
    const LSTATUS result =
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, win::widen(key).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE, nullptr, created.put(), nullptr);
    if (result != ERROR_SUCCESS) {
        throw win::systemFailure("Не удалось создать раздел реестра", registryPath(key),
                                 DWORD(result));
    }
}

void SystemSetupHost::setValue(const std::string &key, const std::string &name,
                               const std::string &text) {
    const std::wstring data = win::widen(text);
    // The size counts the terminating null: "abc" is 4 wide characters, 8 bytes.
    const LSTATUS result = RegSetKeyValueW(HKEY_LOCAL_MACHINE, win::widen(key).c_str(),
                                           win::widen(name).c_str(), REG_SZ, data.c_str(),
                                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    if (result != ERROR_SUCCESS) {
        throw win::systemFailure("Не удалось записать в реестр значение", registryPath(key, name),
                                 DWORD(result));
    }
}

void SystemSetupHost::makeShortcut(const AnsiShortcutCall &call) {
    if (!toolkit_().createShellLink(call)) {
        throw win::Failure("Не удалось создать ярлык \"" + shortcutFile(call) + "\".");
    }
}

void SystemSetupHost::deleteFile(const std::string &path) {
    // A file already gone counts as deleted, so a second removal does not throw.
    if (const DWORD error = setup::deleteWhateverAttributes(path);
        error != ERROR_SUCCESS && !isMissing(error)) {
        throw win::systemFailure("Не удалось удалить файл", path, error);
    }
}

void SystemSetupHost::removeFolder(const std::string &path) {
    // A folder already gone is fine; a folder that still holds anything fails and throws.
    if (!RemoveDirectoryW(win::widen(path).c_str())) {
        const DWORD error = GetLastError();
        if (!isMissing(error)) {
            throw win::systemFailure("Не удалось удалить папку", path, error);
        }
    }
}

void SystemSetupHost::deleteKey(const std::string &key) {
    const LSTATUS result = RegDeleteKeyW(HKEY_LOCAL_MACHINE, win::widen(key).c_str());
    // A key already gone is not an error, as with files.
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
        throw win::systemFailure("Не удалось удалить раздел реестра", registryPath(key),
                                 DWORD(result));
    }
}

void SystemSetupHost::deleteValue(const std::string &key, const std::string &name) {
    const LSTATUS result =
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, win::widen(key).c_str(), win::widen(name).c_str());
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
        throw win::systemFailure("Не удалось удалить из реестра значение", registryPath(key, name),
                                 DWORD(result));
    }
}

void SystemSetupHost::restoreValue(const std::string &key, const std::string &name,
                                   const StoredValue &value) {
    // Writes back the exact type and raw bytes readValue saw, so an unexpanded REG_EXPAND_SZ
    // returns as it was.
    const LSTATUS result =
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, win::widen(key).c_str(), win::widen(name).c_str(),
                        value.type, value.bytes.data(), DWORD(value.bytes.size()));
    if (result != ERROR_SUCCESS) {
        throw win::systemFailure("Не удалось вернуть в реестр значение", registryPath(key, name),
                                 DWORD(result));
    }
}

void SystemSetupHost::restoreFile(const std::string &path, const std::string &bytes) {
    // CREATE_ALWAYS replaces any file there with these exact bytes; the close is checked too, with
    // release() so the FileHandle does not close it again.
    win::FileHandle file(CreateFileW(win::widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !CloseHandle(file.release())) {
        throw win::systemFailure("Не удалось вернуть файл", path, GetLastError());
    }
}

bool SystemSetupHost::exists(const std::string &path) {
    return GetFileAttributesW(win::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> SystemSetupHost::readFile(const std::string &path) {
    // A missing file or path gives nothing; any other failure to open throws.
    const win::FileHandle file(CreateFileW(win::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (isMissing(error)) {
            return std::nullopt;
        }
        throw win::systemFailure("Не удалось прочитать файл", path, error);
    }
    std::optional<std::string> bytes = win::readToEnd(file.get());
    if (!bytes) {
        throw win::systemFailure("Не удалось прочитать файл", path, GetLastError());
    }
    return bytes;
}

bool SystemSetupHost::keyExists(const std::string &key) {
    win::RegistryKey opened;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, win::widen(key).c_str(), 0, KEY_QUERY_VALUE,
                         opened.put()) == ERROR_SUCCESS;
}

std::optional<StoredValue> SystemSetupHost::readValue(const std::string &key,
                                                      const std::string &name) {
    const std::wstring wideKey = win::widen(key);
    const std::wstring wideName = win::widen(name);
    // Sizes, then reads; if the value grows between the two calls the read returns ERROR_MORE_DATA
    // and the loop starts over with the new size.
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS result = RegGetValueW(HKEY_LOCAL_MACHINE, wideKey.c_str(), wideName.c_str(),
                                      RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size);
        StoredValue value{type, std::string(size, '\0')};
        if (result == ERROR_SUCCESS) {
            result = RegGetValueW(HKEY_LOCAL_MACHINE, wideKey.c_str(), wideName.c_str(),
                                  RRF_RT_ANY | RRF_NOEXPAND, &type, value.bytes.data(), &size);
        }
        if (result == ERROR_FILE_NOT_FOUND) {
            return std::nullopt;
        }
        if (result == ERROR_SUCCESS) {
            value.type = type;
            // The second call may report fewer bytes than were first sized, so the buffer shrinks
            // to what was read.
            value.bytes.resize(size);
            return value;
        }
        if (result != ERROR_MORE_DATA) { // changed meanwhile: read again
            throw win::systemFailure("Не удалось прочитать из реестра значение",
                                     registryPath(key, name), DWORD(result));
        }
    }
}

// The path the shortcut for this call would have, used in makeShortcut's error text.
std::string SystemSetupHost::shortcutFile(const AnsiShortcutCall &call) {
    // As the library reads its texts.
    return setup::shortcutFile(fromAnsi(call.folder), fromAnsi(call.name));
}

std::vector<std::string> SystemSetupHost::shortcutFiles() {
    return setup::shortcutFiles();
}

bool SystemSetupHost::sameFolder(const std::string &a, const std::string &b) {
    return setup::sameFolder(a, b);
}

void SystemSetupHost::hold(const std::string &folder) {
    // Any earlier hold ends before the new one is taken, and if taking it throws, nothing stays
    // held.
    held_.reset();
    held_.emplace(setup::DestinationFolder::hold(folder));
}

void SystemSetupHost::letGo() {
    held_.reset();
}

void SystemSetupHost::holdOld(const std::string &folder) {
    old_.reset();
    old_.emplace(setup::DestinationFolder::holdForRemoval(folder));
}

void SystemSetupHost::deleteInOld(const std::string &name) {
    // Throws std::bad_optional_access when holdOld has not been called or its hold has already
    // ended.
    old_.value().deleteFile(name);
}

std::vector<std::string> SystemSetupHost::removeOld() {
    // A moved-from optional stays engaged, so reset empties old_ explicitly; the hold ends when
    // old goes out of scope, even if removeIfEmpty throws.
    std::optional<setup::DestinationFolder> old = std::move(old_);
    old_.reset();
    return old.value().removeIfEmpty();
}

void SystemSetupHost::letGoOfOld() {
    old_.reset();
}

} // namespace zolvan::installer
