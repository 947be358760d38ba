// The removal script on disk: a new file in a private folder made for this
// run, which only SYSTEM and the administrators may use, so no file that was
// there before is ever extended or run and no other process can change what
// the interpreter reads. It is "delprog.new" until the moment it is started
// as "delprog.bat": a folder that an uninstaller ended by force left behind
// tells so, and the next run removes it.
//
// Its interpreter runs without RedirectionGuard: no documented attribute
// gives a new process one. It needs none, as it works only in folders that
// no one but the administrators can change: this private folder, the system
// folder and the program folder, which the uninstaller judged so while it
// held it. No user can put a link in its way there.
#pragma once

#include "common/win/owner.h"
#include "setup/win/private_folder.h"
#include "uninstaller/core/removal.h"

#include <optional>
#include <string>
#include <vector>

namespace zolvan::uninstaller {

class ScriptFile {
public:
    ScriptFile() = default;
    ScriptFile(const ScriptFile &) = delete;
    ScriptFile &operator=(const ScriptFile &) = delete;
    // An unfinished script is removed with its folder.
    ~ScriptFile() = default;

    // Removes what earlier runs left in `parentDir` (isStaleScriptFolder),
    // then creates the private folder there and the file in it, holding
    // `headLines`, and gives the folder's name; a script begun before and not
    // started is removed first. Until finish() the file is open to no one
    // else, and until start() the folder cannot be renamed. Throws
    // win::Failure saying what failed and why; nothing is left then.
    std::string begin(const std::string &parentDir, const std::vector<std::string> &headLines);
    // Writes the other lines and closes the file. Throws win::Failure, with
    // the file and its folder removed.
    void finish(const std::vector<std::string> &lines);
    // Gives the finished file its name and runs it hidden (startScript),
    // leaving the folder to the script. Throws win::Failure saying why it
    // did not start; the file and its folder are removed then.
    void start(const ScriptCommand &command);
    // Removes the file and its folder.
    void discard();

private:
    void write(const std::vector<std::string> &lines);

    std::optional<setup::PrivateFolder> folder_;
    win::FileHandle file_;
};

// Runs a finished script hidden. Throws win::Failure saying why it did not
// start.
void startScript(const ScriptCommand &command);

// Removes each folder in `parentDir` that an earlier run left
// (isStaleScriptFolder), judged and removed through a handle held meanwhile;
// one in use by another run cannot be opened so and is left alone.
void removeStaleScripts(const std::string &parentDir);

} // namespace zolvan::uninstaller
