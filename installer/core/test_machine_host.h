// For the tests: a machine in memory for the installer's steps to run on:
// the files, folders and registry values they may change, and a host whose
// writes fail where a test says, as a full disk or a refusing registry would.
#pragma once

#include "installer/core/transaction.h"
#include "setup/folder_trust.h"
#include "setup/install_layout.h"
#include "setup/refusal.h"

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zolvan::installer {

// Fixed paths the tests compare machines against; the three link paths are the only files
// shortcutFile and shortcutFiles ever name.
inline const std::string kSystemDir = "C:\\Windows\\System32";
inline const std::string kLibrary = kSystemDir + "\\VB5StKit.dll";
inline const std::string kProgramKey(setup::kProgramKey);
inline const std::string kUninstallKey(setup::kUninstallKey);
inline const std::string kDesktopLink = "C:\\Users\\Public\\Desktop\\Shortcut to ZOLVAN.lnk";
inline const std::string kProgramsLink = "C:\\ProgramData\\Programs\\Shortcut to ZOLVAN.lnk";
inline const std::string kStartupLink =
    "C:\\ProgramData\\Programs\\Startup\\Shortcut to ZOLVAN.lnk";

// Gives each payload item distinct bytes, so a test can tell which item landed in which file.
inline std::string itemBytes(setup::PayloadItem item) {
    return "item " + std::to_string(static_cast<int>(item));
}

// What the installer may change: files (shortcuts too), folders and the
// registry under HKEY_LOCAL_MACHINE.
struct Machine {
    // File path to its bytes; shortcut links are kept here as files too.
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    // Key path to its values by name; a key with no values is still present as an empty map.
    std::map<std::string, std::map<std::string, StoredValue>> keys;
    // Whole-machine equality lets a test check that a rollback restored exactly the starting
    // state.
    bool operator==(const Machine &) const = default;
};

// Lists every file, folder, key and value, so a failed comparison shows both machines in full.
inline std::ostream &operator<<(std::ostream &out, const Machine &machine) {
    for (const auto &[path, bytes] : machine.files) {
        out << "\n  file " << path << " = " << bytes;
    }
    for (const std::string &folder : machine.folders) {
        out << "\n  folder " << folder;
    }
    for (const auto &[key, values] : machine.keys) {
        out << "\n  key " << key;
        for (const auto &[name, value] : values) {
            out << "\n    " << name << " = " << value.bytes;
        }
    }
    return out;
}

// The folders a clean machine already has: the drives, the system folder and the parents of each
// link path, which requireFolder and createFolder need to find.
inline Machine bareMachine() {
    return {{},
            {"C:", "D:", "C:\\Program Files", kSystemDir, "C:\\Users\\Public\\Desktop",
             "C:\\ProgramData\\Programs", "C:\\ProgramData\\Programs\\Startup"},
            {}};
}

// The machine with the program installed in `folder`, its files and values
// written by an earlier version, and every shortcut.
inline Machine installedIn(Machine machine, const std::string &folder) {
    machine.folders.insert(folder);
    for (const setup::PayloadWrite &write : setup::destDirWrites(folder)) {
        // The "old " prefix keeps these bytes apart from what writePayload writes, so a test can
        // see whether a file was replaced or put back.
        machine.files[write.path] = "old " + itemBytes(write.item);
    }
    for (const setup::RegistryKeyWrite &key : setup::registryPlan(folder)) {
        for (const setup::RegistryStringValue &value : key.values) {
            // Stored with the same type that MachineHost::setValue uses, so a value rewritten with
            // the same text compares equal.
            machine.keys[std::string(key.key)][std::string(value.name)] = {1, value.data};
        }
    }
    machine.files[kLibrary] = "an older library";
    for (const std::string &link : {kDesktopLink, kProgramsLink, kStartupLink}) {
        machine.files[link] = "link to " + folder + "\\zolvan.exe";
    }
    return machine;
}

// The setup's calls on a Machine. The write numbered `failAt` fails, as a
// full disk or a registry that refuses the value would; so does undoing
// anything in `stuck`.
class MachineHost : public SetupHost {
public:
    explicit MachineHost(Machine machine) : machine(std::move(machine)) {}

    Machine machine;
    // The number of the write that throws; 0 never matches, because the count is already 1 at the
    // first write.
    int failAt = 0;
    // Counts every write call, including one that fails and the count-only call of a createFolder
    // that returns false.
    int writes = 0;
    std::set<std::string> stuck;     // files and folders that cannot be removed
    std::set<std::string> untrusted; // folders others may change
    std::set<std::string> busy;      // folders another program holds open
    // The folder hold and holdOld hold; removeFolder refuses both.
    std::optional<std::string> held;
    std::optional<std::string> heldOld;
    // When set, shortcutFiles throws with this text.
    std::optional<std::string> shortcutFolderFailure; // why the shortcut folders cannot be named

    bool createFolder(const std::string &path) override {
        // Counted before the existence check, so a folder that is already there still takes up a
        // write number.
        write("folder " + path);
        if (machine.folders.contains(path)) {
            return false;
        }
        // The parent must exist. For a path with no backslash, such as "C:", parentOf returns the
        // path itself.
        requireFolder(parentOf(path));
        machine.folders.insert(path);
        return true;
    }
    void writePayload(setup::PayloadItem item, const std::string &temporary,
                      const std::string &target, FilePlace) override {
        write("file " + target);
        requireFolder(parentOf(temporary));
        // Only a new temporary may be written. One left over from an earlier attempt makes the
        // write throw.
        if (machine.files.contains(temporary)) {
            throw std::runtime_error("exists: " + temporary);
        }
        machine.files[temporary] = itemBytes(item);
    }
    void moveFile(const std::string &from, const std::string &to) override {
        write("move " + from);
        // Never replaces a file: an existing destination, a missing source or a stuck source all
        // make the move throw.
        if (!machine.files.contains(from) || machine.files.contains(to) || stuck.contains(from)) {
            throw std::runtime_error("Не удалось переименовать \"" + from + "\"");
        }
        machine.files[to] = machine.files[from];
        machine.files.erase(from);
    }
    void createKey(const std::string &key) override {
        // operator[] adds an empty key if it is missing and leaves an existing key's values as
        // they are.
        write("key " + key);
        machine.keys[key];
    }
    void setValue(const std::string &key, const std::string &name,
                  const std::string &text) override {
        write("value " + name);
        // at() throws when the key is missing, so Transaction must create the key before it sets
        // the value.
        machine.keys.at(key)[name] = {1, text};
    }
    void makeShortcut(const AnsiShortcutCall &call) override {
        write("shortcut " + call.folder);
        // Overwrites whatever link file shortcutFile names, so a second call for the same file
        // replaces the first.
        machine.files[shortcutFile(call)] = "link to " + call.target;
    }

    // Deleting and the other undo calls below are not counted as writes, so failAt only strikes
    // forward changes.
    void deleteFile(const std::string &path) override {
        if (stuck.contains(path)) {
            throw std::runtime_error("Не удалось удалить файл \"" + path + "\": он занят.");
        }
        // Erasing a path that is not there does nothing, as the host contract requires.
        machine.files.erase(path);
    }
    void removeFolder(const std::string &path) override {
        if (held == path || heldOld == path) {
            // A logic_error, not a machine failure: it means the caller removed a folder before
            // letting go of it.
            throw std::logic_error("a held folder cannot be removed: " + path);
        }
        // A folder is empty only when no file and no folder has it as parent; parentOf compares
        // text up to the last backslash.
        for (const auto &[file, bytes] : machine.files) {
            if (parentOf(file) == path) {
                throw std::runtime_error("Папка \"" + path + "\" не пуста.");
            }
        }
        for (const std::string &folder : machine.folders) {
            if (parentOf(folder) == path) {
                throw std::runtime_error("Папка \"" + path + "\" не пуста.");
            }
        }
        machine.folders.erase(path);
    }
    void deleteKey(const std::string &key) override { machine.keys.erase(key); }
    void deleteValue(const std::string &key, const std::string &name) override {
        // at() throws when the key is already gone. Transaction's rollback runs this before the
        // matching DeleteKey, so the key is still there then.
        machine.keys.at(key).erase(name);
    }
    void restoreValue(const std::string &key, const std::string &name,
                      const StoredValue &value) override {
        machine.keys.at(key)[name] = value;
    }
    void restoreFile(const std::string &path, const std::string &bytes) override {
        machine.files[path] = bytes;
    }

    bool exists(const std::string &path) override {
        return machine.files.contains(path) || machine.folders.contains(path);
    }
    std::optional<std::string> readFile(const std::string &path) override {
        const auto found = machine.files.find(path);
        return found == machine.files.end() ? std::nullopt : std::optional(found->second);
    }
    bool keyExists(const std::string &key) override { return machine.keys.contains(key); }
    std::optional<StoredValue> readValue(const std::string &key, const std::string &name) override {
        const auto values = machine.keys.find(key);
        if (values == machine.keys.end() || !values->second.contains(name)) {
            return std::nullopt;
        }
        return values->second.at(name);
    }
    std::string shortcutFile(const AnsiShortcutCall &call) override {
        // "\\Startup" maps to the startup link and an empty folder to the programs link; every
        // other folder text maps to the desktop link, so two spellings of the desktop share one
        // file.
        if (call.folder == "\\Startup") {
            return kStartupLink;
        }
        return call.folder.empty() ? kProgramsLink : kDesktopLink;
    }
    std::vector<std::string> shortcutFiles() override {
        if (shortcutFolderFailure) {
            throw std::runtime_error(*shortcutFolderFailure);
        }
        return {kDesktopLink, kProgramsLink, kStartupLink};
    }
    bool sameFolder(const std::string &a, const std::string &b) override {
        // Compares the text only, then requires that `b` is a folder on this machine.
        return setup::samePathText(a, b) && machine.folders.contains(b);
    }
    void hold(const std::string &folder) override {
        // A missing folder throws a runtime_error, which ends the installer, before the trust
        // check that would give a Refusal.
        requireFolder(folder);
        if (untrusted.contains(folder)) {
            throw setup::Refusal("refused " + folder);
        }
        // Replaces any folder held before, with no letGo in between.
        held = folder;
    }
    void letGo() override { held.reset(); }
    void holdOld(const std::string &folder) override {
        // Checked in order: a busy folder is a plain failure, then a file at the path, then a
        // folder others may change, each a Refusal, and last a missing folder. heldOld is set only
        // after every check passes, so a throw holds nothing.
        if (busy.contains(folder)) {
            throw std::runtime_error("Не удалось открыть папку \"" + folder + "\": она занята.");
        }
        if (machine.files.contains(folder)) {
            throw setup::Refusal("refused " + folder, "это файл, а не папка");
        }
        if (untrusted.contains(folder)) {
            throw setup::Refusal("refused " + folder,
                                 "ее может изменить Все, а не только администраторы");
        }
        requireFolder(folder);
        heldOld = folder;
    }
    void deleteInOld(const std::string &name) override {
        if (!heldOld) {
            throw std::logic_error("no old folder held");
        }
        // Goes through deleteFile, so a stuck file fails here as well.
        deleteFile(*heldOld + "\\" + name);
    }
    std::vector<std::string> removeOld() override {
        // value() throws bad_optional_access when nothing is held; otherwise the folder is let go
        // before the contents are looked at, as the contract requires.
        const std::string folder = heldOld.value();
        heldOld.reset();
        std::vector<std::string> left;
        for (const auto &[file, bytes] : machine.files) {
            if (parentOf(file) == folder) {
                // Names are relative to the folder. For folder "C:\\Old", the file
                // "C:\\Old\\a.dll" gives "a.dll". Only files are listed: a subfolder alone does
                // not stop the removal.
                left.push_back(file.substr(folder.size() + 1));
            }
        }
        if (left.empty()) {
            machine.folders.erase(folder);
        }
        return left;
    }
    void letGoOfOld() override { heldOld.reset(); }

private:
    void write(const std::string &what) {
        // Counts first, then throws before the caller makes any change. With failAt = 3, the third
        // write throws and leaves the machine as the first two writes left it.
        if (++writes == failAt) {
            throw std::runtime_error("write " + std::to_string(writes) + " failed: " + what);
        }
    }
    void requireFolder(const std::string &folder) const {
        if (!machine.folders.contains(folder)) {
            throw std::runtime_error("no folder " + folder);
        }
    }
    static std::string parentOf(const std::string &path) {
        return path.substr(0, path.find_last_of('\\'));
    }
};

} // namespace zolvan::installer
