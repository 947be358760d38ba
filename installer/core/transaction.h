// The installer's writes as one transaction: every write goes through a
// journal that knows how to undo it, so that a step either completes or
// leaves the machine as it was before it (what the step made is removed,
// what it replaced is put back). The system calls come from a host; the
// window's side supplies the real ones, the tests a machine of their own.
#pragma once

#include "installer/core/shortcut_texts.h"
#include "setup/install_layout.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zolvan::installer {

// A registry value as stored: its type and its bytes.
struct StoredValue {
    std::uint32_t type = 0;
    std::string bytes;
    bool operator==(const StoredValue &) const = default;
};

// Where a payload file goes: the program folder gets the program folder's
// permissions, the system folder keeps its own.
enum class FilePlace { ProgramFolder, SystemFolder };

// The installer's system calls, each one change or one look. A call that
// fails throws an exception whose text is the user's whole message: what
// failed, where, and the system's reason.
class SetupHost {
public:
    virtual ~SetupHost() = default;

    // Writes.
    // A new folder with the program folder's permissions. False when one of
    // that name appeared meanwhile: it is not ours.
    virtual bool createFolder(const std::string &path) = 0;
    // `item` as the new file `temporary`, whole, or nothing of it; a failure
    // names `target`, the file being installed.
    virtual void writePayload(setup::PayloadItem item, const std::string &temporary,
                              const std::string &target, FilePlace place) = 0;
    // A rename that never replaces a file.
    virtual void moveFile(const std::string &from, const std::string &to) = 0;
    virtual void createKey(const std::string &key) = 0;
    // A string value (REG_SZ) under HKEY_LOCAL_MACHINE.
    virtual void setValue(const std::string &key, const std::string &name,
                          const std::string &text) = 0;
    // Through the shortcut library.
    virtual void makeShortcut(const AnsiShortcutCall &call) = 0;

    // Undoing and removing.
    // Whatever its attributes; a file that is not there is no failure.
    virtual void deleteFile(const std::string &path) = 0;
    // Only an empty folder.
    virtual void removeFolder(const std::string &path) = 0;
    virtual void deleteKey(const std::string &key) = 0;
    virtual void deleteValue(const std::string &key, const std::string &name) = 0;
    virtual void restoreValue(const std::string &key, const std::string &name,
                              const StoredValue &value) = 0;
    virtual void restoreFile(const std::string &path, const std::string &bytes) = 0;

    // Looks.
    virtual bool exists(const std::string &path) = 0;
    virtual std::optional<std::string> readFile(const std::string &path) = 0;
    virtual bool keyExists(const std::string &key) = 0;
    virtual std::optional<StoredValue> readValue(const std::string &key,
                                                 const std::string &name) = 0;
    // The file the shortcut call makes.
    virtual std::string shortcutFile(const AnsiShortcutCall &call) = 0;
    // Every file a shortcut of the installation may lie in.
    virtual std::vector<std::string> shortcutFiles() = 0;
    // Whether both paths name the same existing folder.
    virtual bool sameFolder(const std::string &a, const std::string &b) = 0;

    // The program folder, held open so that it cannot be renamed or
    // replaced while the installer uses it, and judged again, whole, while
    // held: throws Refusal when it is no place for the program. Held until
    // another is held or it is let go.
    virtual void hold(const std::string &folder) = 0;
    virtual void letGo() = 0;
    // An old program folder, held and judged as the program folder is, for
    // removing the program from it; throws Refusal, holding nothing, when it
    // is no place to remove anything from. Held until it is removed or let go.
    virtual void holdOld(const std::string &folder) = 0;
    // The file `name` in the held old folder, through a handle of its own.
    virtual void deleteInOld(const std::string &name) = 0;
    // The held old folder removed if it is empty; else what it still holds.
    // Let go of either way, and when it throws.
    virtual std::vector<std::string> removeOld() = 0;
    virtual void letGoOfOld() = 0;
};

// The temporary name a file is written under before it takes its place,
// and the name what it replaces keeps until the step completes.
std::string temporaryName(const std::string &target);
std::string backupName(const std::string &target);

class Transaction {
public:
    explicit Transaction(SetupHost &host) : host_(host) {}
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Each throws, as the host does, with the journal holding what was done.
    // False, with nothing done, when a folder of that name appeared
    // meanwhile: it is someone else's.
    bool createFolder(const std::string &path);
    void hold(const std::string &folder);
    // The payload item under the target's temporary name, for putInPlace.
    void writeTemporary(setup::PayloadItem item, const std::string &target, FilePlace place);
    // The written file renamed over its target; what was there is kept aside.
    void putInPlace(const std::string &target);
    // A new file of the payload, whole or not at all; an existing one stays.
    void placeNewFile(setup::PayloadItem item, const std::string &target, FilePlace place);
    // The key made if missing, the value set; the old one is kept for undoing.
    void setValue(const std::string &key, const std::string &name, const std::string &text);
    // A shortcut made again in the same transaction is undone once.
    void makeShortcut(const AnsiShortcutCall &call);

    // Keeps what was done: what was kept aside goes. Gives back what could
    // not go yet, in use as a replaced calculator that still runs: the next
    // run of a setup program removes it. Nothing is left for the system to
    // remove at its next start, which would resolve the path then, through
    // whatever stands there by that time.
    std::vector<std::string> commit();
    // Undoes what was done, latest first; gives the text of each undoing
    // that failed, which says what was left and why.
    std::vector<std::string> rollback();

private:
    struct Undo {
        enum class Kind {
            RemoveFolder,
            LetGo,
            DeleteFile,
            Move,
            DeleteKey,
            DeleteValue,
            RestoreValue,
            RestoreFile
        };
        Kind kind;
        std::string path;  // folder, file, key, or the moved file's place
        std::string other; // value name, or where a moved file goes back to
        std::optional<StoredValue> value;
        std::string bytes;
    };

    SetupHost &host_;
    std::vector<Undo> journal_;
    std::vector<std::string> asides_;
    std::set<std::string> shortcutsMade_;
};

} // namespace zolvan::installer
