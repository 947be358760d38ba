#include "uninstaller/core/removal_script.h"

#include "setup/layout/install_layout.h"

#include <stdexcept>

namespace zolvan {
namespace {

std::string withoutTrailingSeparator(std::string folder) {
    if (folder.ends_with('\\')) {
        folder.pop_back();
    }
    return folder;
}

bool isDriveRoot(const std::string &folder) {
    return folder.size() == 2 && folder[1] == ':';
}

// Inside double quotes cmd treats "&", "^", "(" and spaces literally; only
// "%" still expands, and "%%" is a plain "%" in a batch file.
std::string quoted(const std::string &path) {
    std::string text = "\"";
    for (char c : path) {
        text += c;
        if (c == '%') {
            text += '%';
        }
    }
    return text + "\"";
}

bool isPlainName(const std::string &name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace

SpelledFolders spellFolders(const ScriptFolders &folders, const PathSpelling &spell) {
    SpelledFolders result;
    const auto spellOne = [&](const std::string &folder, std::string &into) {
        if (result.unspellable) {
            return;
        }
        const std::string plain = withoutTrailingSeparator(folder);
        // "C:" alone means the current folder of drive C; the root is "C:\".
        if (auto spelled = spell(isDriveRoot(plain) ? plain + "\\" : plain)) {
            into = withoutTrailingSeparator(*spelled);
        } else {
            result.unspellable = plain;
        }
    };
    spellOne(folders.installDir, result.folders.installDir);
    spellOne(folders.systemDir, result.folders.systemDir);
    spellOne(folders.tempDir, result.folders.tempDir);
    return result;
}

std::string scriptPath(const std::string &tempDir, const std::string &scriptFolderName) {
    return withoutTrailingSeparator(tempDir) + "\\" + scriptFolderName + "\\" + kScriptFileName;
}

std::vector<std::string> removalScriptLines(const ScriptInputs &inputs) {
    if (!isPlainName(inputs.scriptFolderName)) {
        throw std::invalid_argument("the script's folder name is not plain: \"" +
                                    inputs.scriptFolderName + "\"");
    }
    const ScriptFolders &dirs = inputs.folders;
    const std::string uninstaller = quoted(joinPath(dirs.installDir, kScriptDeletedFile));

    // The script works from the temporary folder: a process whose current
    // folder is the install folder would keep it from being removed.
    std::vector<std::string> lines = {kScriptFirstLine, "cd /d " + quoted(dirs.tempDir)};
    if (inputs.removeRuntime) {
        lines.push_back("del " + quoted(joinPath(dirs.systemDir, kRuntimeFile)));
    }
    if (inputs.removeToolkit) {
        lines.push_back("del " + quoted(joinPath(dirs.systemDir, kToolkitFile)));
    }
    // The uninstaller's file can be deleted once it has ended; wait for that
    // about a second between attempts, and not for ever.
    lines.insert(lines.end(),
                 {
                     "set attempt=0",
                     ":try",
                     "del " + uninstaller,
                     "if not exist " + uninstaller + " goto removed",
                     "set /a attempt+=1",
                     "if %attempt% geq " + std::to_string(inputs.deleteAttempts) + " goto removed",
                     "ping -n 2 127.0.0.1 >nul",
                     "goto try",
                     ":removed",
                 });
    // rd without /s: only an empty folder goes. A drive root is never removed.
    if (!isDriveRoot(dirs.installDir)) {
        lines.push_back("rd " + quoted(dirs.installDir));
    }
    // The command interpreter may hold its script open until it ends, so the
    // emptied private folder is removed by a detached interpreter a moment
    // later; it inherits the current folder, hence the bare name.
    lines.push_back("del " + quoted(scriptPath(dirs.tempDir, inputs.scriptFolderName)) +
                    " & start \"\" /b cmd /c \"ping -n 3 127.0.0.1 >nul & rd " +
                    inputs.scriptFolderName + "\"");
    return lines;
}

} // namespace zolvan
