// The batch script that finishes a removal after the uninstaller has ended:
// it deletes the agreed libraries, waits for the uninstaller's file to become
// deletable, removes the install folder if empty, then itself and its folder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zolvan {

inline constexpr const char *kScriptFileName = "delprog.bat";
inline constexpr const char *kScriptFirstLine = "@echo off";
// About a second apart, so the script gives up after about five minutes.
inline constexpr int kDeleteAttempts = 300;

// How a path is spelled in the script: the Windows side answers with a form
// the console code page can hold (the path itself or its short form from the
// file system), or nothing when there is none.
using PathSpelling = std::function<std::optional<std::string>(const std::string &path)>;

// The folders the script names, already spelled; none has a trailing "\".
struct ScriptFolders {
    std::string installDir; // may be a drive root such as "C:"
    std::string systemDir;
    std::string tempDir; // holds the script's private folder
};

struct SpelledFolders {
    ScriptFolders folders;
    std::optional<std::string> unspellable; // the first folder with no spelling
};

// Drops one trailing "\" from each folder and spells it.
SpelledFolders spellFolders(const ScriptFolders &folders, const PathSpelling &spell);

struct ScriptInputs {
    ScriptFolders folders;
    // The script's private folder inside tempDir, created afresh for this run;
    // letters, digits, "-" and "_" only, since it is named unquoted once.
    std::string scriptFolderName;
    bool removeRuntime = false;
    bool removeToolkit = false;
    int deleteAttempts = kDeleteAttempts;
};

// Where the script file lies: tempDir\scriptFolderName\delprog.bat.
std::string scriptPath(const std::string &tempDir, const std::string &scriptFolderName);

// The script's lines, the first being kScriptFirstLine. Throws
// std::invalid_argument for a folder name that is not plain.
std::vector<std::string> removalScriptLines(const ScriptInputs &inputs);

} // namespace zolvan
