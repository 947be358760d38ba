// The removal script on disk: a new "delprog.bat" in a folder of random name
// made for this run, which only SYSTEM and the administrators may use, so no
// file that was there before is ever extended or run and no other process
// can change what the interpreter reads.
#pragma once

#include "uninstaller/core/removal.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace zolvan::uninstaller {

class ScriptFile {
public:
    ScriptFile() = default;
    ScriptFile(const ScriptFile &) = delete;
    ScriptFile &operator=(const ScriptFile &) = delete;
    // An unfinished script is removed.
    ~ScriptFile();

    // Creates the private folder in `parentDir` and the file in it, holding
    // `headLines`; a script begun before and not finished is removed first.
    // The folder must be a real folder, not a link to another place. Until
    // finish() the file is open to no one else and the folder cannot be
    // renamed.
    uninstaller::ScriptFolder begin(const std::string &parentDir,
                                    const std::vector<std::string> &headLines);
    // Writes the other lines and closes the file; on a failure removes the
    // file and its folder and gives the reason.
    std::optional<std::string> finish(const std::vector<std::string> &lines);

private:
    std::optional<std::string> holdFolder(const std::wstring &folder);
    std::optional<std::string> write(const std::vector<std::string> &lines);
    void close();
    void discard();

    std::wstring folder_;
    std::wstring file_;
    HANDLE folderHandle_ = INVALID_HANDLE_VALUE;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Runs the finished script hidden; a start that fails goes unnoticed.
void startScript(const uninstaller::ScriptCommand &command);

} // namespace zolvan::uninstaller
