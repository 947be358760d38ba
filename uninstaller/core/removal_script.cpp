#include "uninstaller/core/removal_script.h"

#include "setup/install_layout.h"

#include <stdexcept>
#include <string_view>

namespace zolvan::uninstaller {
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

constexpr std::string_view kCommandProgram = "\\cmd.exe";
constexpr std::string_view kPingProgram = "\\PING.EXE";

// Inside double quotes cmd treats "&", "^", "(" and spaces literally, and
// with delayed expansion off "!" too; only "%" still expands, and "%%" is a
// plain "%" in a batch file.
std::string percentDoubled(const std::string &path) {
    std::string text;
    for (char c : path) {
        text += c;
        if (c == '%') {
            text += '%';
        }
    }
    return text;
}

std::string quoted(const std::string &path) {
    return "\"" + percentDoubled(path) + "\"";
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

std::vector<std::string> scriptHeadLines(const std::string &systemDir) {
    return {"@echo off", "setlocal EnableExtensions DisableDelayedExpansion",
            "cd /d " + quoted(systemDir)};
}

std::vector<std::string> removalScriptLines(const ScriptInputs &inputs) {
    if (!isPlainName(inputs.scriptFolderName)) {
        throw std::invalid_argument("the script's folder name is not plain: \"" +
                                    inputs.scriptFolderName + "\"");
    }
    const ScriptFolders &dirs = inputs.folders;
    const std::string uninstaller =
        quoted(setup::joinPath(dirs.installDir, setup::kScriptDeletedFile));
    const std::string ping = setup::joinPath(dirs.systemDir, kPingProgram);

    std::vector<std::string> lines = scriptHeadLines(dirs.systemDir);
    if (inputs.removeToolkit) {
        lines.push_back("del " + quoted(setup::joinPath(dirs.systemDir, setup::kToolkitFile)));
    }
    // The uninstaller's file can be deleted once it has ended; wait for that
    // about a second between attempts, and not for ever. /f: a read-only
    // file goes too.
    lines.insert(lines.end(),
                 {
                     "set attempt=0",
                     ":try",
                     "del /f " + uninstaller,
                     "if not exist " + uninstaller + " goto removed",
                     "set /a attempt+=1",
                     "if %attempt% geq " + std::to_string(inputs.deleteAttempts) + " goto removed",
                     quoted(ping) + " -n 2 127.0.0.1 >nul",
                     "goto try",
                     ":removed",
                 });
    // rd without /s: only an empty folder goes. A drive root is never removed.
    if (!isDriveRoot(dirs.installDir)) {
        lines.push_back("rd " + quoted(dirs.installDir));
    }
    // The interpreter may hold its script open until it ends, so the emptied
    // private folder is removed by a detached interpreter a moment later,
    // once more after a longer pause if that was too early. The paths reach
    // it in variables, expanded only after its command line is parsed, so
    // nothing in them can change what the line does.
    lines.insert(lines.end(),
                 {
                     "set \"ZOLVAN_PING=" + percentDoubled(ping) + "\"",
                     "set \"ZOLVAN_FOLDER=" +
                         percentDoubled(withoutTrailingSeparator(dirs.tempDir) + "\\" +
                                        inputs.scriptFolderName) +
                         "\"",
                     "del " + quoted(scriptPath(dirs.tempDir, inputs.scriptFolderName)) +
                         " & start \"\" /b " +
                         quoted(setup::joinPath(dirs.systemDir, kCommandProgram)) +
                         " /d /v:on /s /c \"\"!ZOLVAN_PING!\" -n 3 127.0.0.1 >nul & rd "
                         "\"!ZOLVAN_FOLDER!\" 2>nul & if exist \"!ZOLVAN_FOLDER!\" "
                         "(\"!ZOLVAN_PING!\" -n 11 127.0.0.1 >nul & rd \"!ZOLVAN_FOLDER!\")\"",
                 });
    return lines;
}

ScriptCommand scriptCommand(const std::string &systemDir, const std::string &scriptFile) {
    for (const std::string *path : {&systemDir, &scriptFile}) {
        if (path->find_first_of("%\"") != std::string::npos) {
            throw std::invalid_argument("a command line cannot pass the path \"" + *path + "\"");
        }
    }
    const std::string program = setup::joinPath(systemDir, kCommandProgram);
    // /s: only the outer quotes go, so the script's path stays quoted.
    return {program, "\"" + program + "\" /d /v:off /s /c \"\"" + scriptFile + "\"\"", systemDir};
}

bool isStaleScriptFolder(const ScriptFolder &folder, const setup::Sids &administrators) {
    constexpr std::string_view kPrefix = "zolvan";
    const std::string_view name = folder.name;
    const bool ourName =
        name.size() == kPrefix.size() + 12 && name.starts_with(kPrefix) &&
        name.substr(kPrefix.size()).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") ==
            std::string_view::npos;
    const setup::FolderSecurity &security = folder.security;
    if (!ourName || security.reparsePoint || !security.protectedDacl ||
        !administrators.contains(security.owner) ||
        setup::otherWith(security, ~std::uint32_t(0), administrators)) {
        return false;
    }
    bool started = false;
    for (const std::string &entry : folder.entries) {
        if (entry == kScriptFileName) {
            started = true;
        } else if (entry != kUnstartedScriptFileName) {
            return false; // not a script's folder: the installer's, say
        }
    }
    return !started || folder.age > kScriptLongestLife;
}

} // namespace zolvan::uninstaller
