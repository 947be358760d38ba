// The removal script on disk: a new "delprog.bat" in a private folder of
// random name made for this run, so no file that was there before is ever
// extended or run.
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
    // `firstLine`; a script begun before and not finished is removed first.
    ScriptFolder begin(const std::string &parentDir, const std::string &firstLine);
    // Writes the other lines and closes the file; on a failure removes the
    // file and its folder and gives the reason.
    std::optional<std::string> finish(const std::vector<std::string> &lines);
    // Runs the finished script hidden, in the folder that holds its private
    // folder; a start that fails goes unnoticed.
    void start() const;

private:
    std::optional<std::string> write(const std::vector<std::string> &lines);
    void discard();

    std::wstring folder_;
    std::wstring file_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

} // namespace zolvan::uninstaller
