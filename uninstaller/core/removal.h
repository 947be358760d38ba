// The uninstaller's removal, run by "Начать": the calculator's files, the
// shortcuts, the registry keys, the question about the shortcut library and
// the script that removes the uninstaller itself once it has ended.
#pragma once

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

// What became of a file the removal deleted.
struct FileRemoval {
    enum class Result {
        Removed, // or was not there
        InUse,   // a program has it open or runs from it
        Refused, // for another reason, which `reason` gives in the system's words
    };
    Result result = Result::Removed;
    std::string reason;
};

// Shown for a file in use.
inline constexpr const char *kCloseTheProgram = "Закройте программу и повторите удаление";

// The system operations of a removal; the window supplies the real ones.
class RemovalHost {
public:
    virtual ~RemovalHost() = default;

    // Whatever the file's attributes.
    virtual FileRemoval deleteFile(const std::string &path) = 0;
    // The folder the uninstall entry names; nothing when there is no entry.
    virtual std::optional<std::string> entryFolder() = 0;
    // Whether both paths name the same existing folder.
    virtual bool sameFolder(const std::string &a, const std::string &b) = 0;
    // False when the shortcut library cannot be loaded or lacks its function.
    virtual bool removeShortcut(const std::string &folder, const std::string &name) = 0;
    // A key under HKEY_LOCAL_MACHINE, with its values.
    virtual void deleteKey(const std::string &subKey) = 0;
    // OK and Cancel, no icon; true only for OK.
    virtual bool ask(const std::string &text, const std::string &caption) = 0;
    virtual void log(const std::string &line) = 0;
    // The bar starts again at its first position.
    virtual void resetProgress() = 0;
    virtual void stepProgress() = 0;
    // The error box of a removal that cannot go on.
    virtual void showError(const std::string &text) = 0;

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
    // Runs the script hidden.
    virtual void startScript(const ScriptCommand &command) = 0;
    // Removes the script begun, which is not to run.
    virtual void abandonScript() = 0;
};

// Everything that can fail in preparing the script is done first; when it
// fails, the host shows why and nothing is removed. While a program file
// stays, the removal stops after the files, says which stayed and why, and
// leaves the shortcuts, the registry, the library and itself, so that a
// later run can finish. Shortcuts, keys and the library question are left
// alone when the uninstall entry names another folder: they are another
// installation's.
void runRemoval(const RemovalContext &context, RemovalHost &host);

} // namespace zolvan::uninstaller
