// The uninstaller's removal, run by "Начать": the calculator's files, the
// shortcuts, the registry keys, the question about the shortcut library and
// the script that removes the uninstaller itself once it has ended.
#pragma once

#include "setup/install_layout.h"
#include "setup/refusal.h"
#include "uninstaller/core/removal_script.h"

#include <optional>
#include <string>
#include <vector>

namespace zolvan::uninstaller {

// The folders fixed when the uninstaller's window loads.
struct RemovalContext {
    std::string installDir; // the uninstaller's own folder, no trailing "\"
    std::string systemDir;
    std::string tempDir; // where the script gets its private folder
};

// What a file operation of the removal found.
struct FileResult {
    enum class Kind {
        Done,    // claimed, or deleted
        Missing, // not there
        InUse,   // a program has it open or runs from it
        Refused, // for another reason, which `reason` gives in the system's words
    };
    Kind kind = Kind::Done;
    std::string reason;
};

// Shown for a file in use.
inline constexpr const char *kCloseTheProgram = "Закройте программу и повторите удаление";

// The system operations of a removal; the window supplies the real ones.
class RemovalHost {
public:
    virtual ~RemovalHost() = default;

    // The folder the uninstall entry names; nothing when there is no entry.
    virtual std::optional<std::string> entryFolder() = 0;
    // Whether both paths name the same existing folder.
    virtual bool sameFolder(const std::string &a, const std::string &b) = 0;
    // Holds `folder` from now until the program ends, so that it cannot be
    // renamed or replaced, and judges it whole meanwhile, as the installer
    // judges a program folder; throws setup::Refusal, holding nothing, when
    // it is refused, its reason() in the user's words ("ее может изменить ...").
    virtual void holdFolder(const std::string &folder) = 0;

    // Opens a file, read-only or not, so that it can be deleted and no one
    // else can open it until it is deleted or let go: Done, Missing, or why
    // it cannot go.
    virtual FileResult claimFile(const std::string &path) = 0;
    // Deletes a claimed file.
    virtual FileResult deleteClaimed(const std::string &path) = 0;
    // Lets go of each claimed file still there, as it was.
    virtual void releaseClaims() = 0;
    // Whatever the file's attributes.
    virtual FileResult deleteFile(const std::string &path) = 0;
    virtual bool exists(const std::string &path) = 0;
    // The names in the folder holdFolder holds.
    virtual std::vector<std::string> heldFolderEntries() = 0;

    // The file the shortcut library makes for a place; throws, with what
    // failed and why as the exception's text, when the system cannot say.
    virtual std::string shortcutFile(const setup::ShortcutRemoval &place) = 0;
    // Through the shortcut library; false, and nothing called, when it is not
    // the one this release carries, cannot be loaded or lacks its function.
    virtual bool removeShortcut(const std::string &folder, const std::string &name) = 0;
    // Keys under HKEY_LOCAL_MACHINE; deleted with their values.
    virtual bool keyExists(const std::string &subKey) = 0;
    virtual void deleteKey(const std::string &subKey) = 0;
    // OK and Cancel, no icon; true only for OK.
    virtual bool ask(const std::string &text, const std::string &caption) = 0;
    virtual void log(const std::string &line) = 0;
    // The bar starts again at its first position.
    virtual void resetProgress() = 0;
    virtual void stepProgress() = 0;
    // The error box of a removal that cannot go on.
    virtual void showError(const std::string &text) = 0;
    // A box with OK and the information icon.
    virtual void showInformation(const std::string &text) = 0;

    // How the script spells a path (see PathSpelling).
    virtual std::optional<std::string> spellPath(const std::string &path) = 0;
    // Creates a folder in `parentDir` that only administrators may use, and
    // in it the script file, a new one, holding `headLines`; the file stays
    // open to no one else until it is finished. Gives the folder's name;
    // throws, with what failed and why as the exception's text, when it
    // cannot.
    virtual std::string beginScript(const std::string &parentDir,
                                    const std::vector<std::string> &headLines) = 0;
    // Writes the lines after the head and closes the file; throws as
    // beginScript does (the host then removes what it made).
    virtual void finishScript(const std::vector<std::string> &lines) = 0;
    // Runs the script hidden; throws as beginScript does when it cannot
    // (the host then removes the script).
    virtual void startScript(const ScriptCommand &command) = 0;
    // Removes the script begun, which is not to run.
    virtual void abandonScript() = 0;
};

// One removal after another in the same program. Nothing is removed unless
// the uninstaller's folder is the one the uninstall entry names and is
// trusted as a program folder is (a later run may go on without the entry
// the first removed: the folder stays held). Everything that can fail in
// preparing the script is done first; when it fails, the host shows why and
// nothing is removed. The program's files go only when every one of them
// can go; otherwise the box says which stay and why, and nothing is removed.
// A run reports only what it does: what is gone already is not named, and a
// run that finds nothing left says so in one line.
class Removal {
public:
    explicit Removal(RemovalContext context) : context_(std::move(context)) {}

    void run(RemovalHost &host);

private:
    bool verifyFolder(RemovalHost &host);

    RemovalContext context_;
    bool folderVerified_ = false;
    bool scriptStarted_ = false;
};

} // namespace zolvan::uninstaller
