// The removal script on disk: a new "delprog.bat" in a private folder made
// for this run, which only SYSTEM and the administrators may use, so no file
// that was there before is ever extended or run and no other process can
// change what the interpreter reads.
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

    // Creates the private folder in `parentDir` and the file in it, holding
    // `headLines`, and gives the folder's name; a script begun before and not
    // finished is removed first. Until finish() the file is open to no one
    // else and the folder cannot be renamed. Throws win::Failure saying what
    // failed and why; nothing is left then.
    std::string begin(const std::string &parentDir, const std::vector<std::string> &headLines);
    // Writes the other lines and closes the file, leaving the folder to the
    // script. Throws win::Failure, with the file and its folder removed.
    void finish(const std::vector<std::string> &lines);

private:
    void write(const std::vector<std::string> &lines);
    void discard();

    std::optional<setup::PrivateFolder> folder_;
    win::FileHandle file_;
};

// Runs the finished script hidden; a start that fails goes unnoticed.
void startScript(const ScriptCommand &command);

} // namespace zolvan::uninstaller
