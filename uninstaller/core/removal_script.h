// The batch script that finishes a removal after the uninstaller has ended:
// it deletes the shortcut library if agreed, waits for the uninstaller's file to become
// deletable, removes the install folder if empty, then itself and its folder.
// The script runs as administrator, so it names every program by its full
// path in the system folder and trusts no setting of the interpreter.
#pragma once

#include "setup/folder_security.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zolvan::uninstaller {

inline constexpr const char *kScriptFileName = "delprog.bat";
// The script's name until the moment it is started: a folder holding only
// that was left by a run ended before its script could run.
inline constexpr const char *kUnstartedScriptFileName = "delprog.new";
// About a second apart: the script waits up to a day for the user to close
// the uninstaller's window.
inline constexpr int kDeleteAttempts = 24 * 60 * 60;
// The longest a started script runs, with a wide margin: the attempts and
// the pauses after its last line.
inline constexpr std::chrono::hours kScriptLongestLife{48};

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
    // letters, digits, "-" and "_" only.
    std::string scriptFolderName;
    bool removeToolkit = false;
    int deleteAttempts = kDeleteAttempts;
};

// Where the script file lies: tempDir\scriptFolderName\delprog.bat.
std::string scriptPath(const std::string &tempDir, const std::string &scriptFolderName);

// The first lines, which put the interpreter into a known state (echo off,
// command extensions on, delayed expansion off, the system folder current)
// before anything else; they do not depend on the user's answers.
std::vector<std::string> scriptHeadLines(const std::string &systemDir);

// The whole script, beginning with the head lines. Throws
// std::invalid_argument for a folder name that is not plain.
std::vector<std::string> removalScriptLines(const ScriptInputs &inputs);

// How the script is started: the system folder's cmd.exe without AutoRun
// commands and without delayed expansion, whatever the registry says, in the
// system folder.
struct ScriptCommand {
    std::string program;
    std::string commandLine;
    std::string currentFolder;
    bool operator==(const ScriptCommand &) const = default;
};

// Throws std::invalid_argument for a path with "%" or a double quote, which
// the command line could not pass on unchanged.
ScriptCommand scriptCommand(const std::string &systemDir, const std::string &scriptFile);

// A folder in the scripts' folder, as read through a handle that holds it.
struct ScriptFolder {
    std::string name;
    setup::FolderSecurity security;
    std::vector<std::string> entries; // the names it holds
    std::chrono::seconds age;
};

// Whether an earlier run's script folder may go: one of the private
// folders' names ("zolvan" and twelve letters or digits), no link, made by
// an administrator with a private folder's permissions, and holding nothing
// but a script that never started or whose time is long over.
bool isStaleScriptFolder(const ScriptFolder &folder, const setup::Sids &administrators);

} // namespace zolvan::uninstaller
