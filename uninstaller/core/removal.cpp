#include "uninstaller/core/removal.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace zolvan::uninstaller {
namespace {

constexpr const char *kLibraryCaption = "Удаление библиотек";
constexpr const char *kNothingRemoved = "\r\nНичего не удалено.";
constexpr const char *kNothingLeft = "Удалять больше нечего: все уже удалено";
// The user's files named in the log and the last box; the rest are counted.
constexpr std::size_t kNamedUserFiles = 10;

std::string libraryQuestion(const std::string &library) {
    return "другие приложения могут использовать библиотеку " + library + "\r\n" +
           "    Удалить библиотеку " + library + " из системной папки?";
}

bool isDriveRoot(const std::string &folder) {
    return folder.size() == 2 && folder[1] == ':';
}

// "C:" alone would mean the drive's current folder; its root is "C:\".
std::string folderPath(const std::string &folder) {
    return isDriveRoot(folder) ? folder + "\\" : folder;
}

std::string whyItStays(const FileResult &result) {
    return result.kind == FileResult::Kind::InUse ? kCloseTheProgram : result.reason;
}

bool stays(const FileResult &result) {
    return result.kind == FileResult::Kind::InUse || result.kind == FileResult::Kind::Refused;
}

// The head, then each line on a line of its own.
std::string onLines(std::string text, const std::vector<std::string> &lines) {
    for (const std::string &line : lines) {
        text += "\r\n" + line;
    }
    return text;
}

void logStays(RemovalHost &host, const std::string &what, const std::string &why) {
    host.log("     - " + what + " не удален:");
    host.log("       " + why);
}

// A program file, the name the log shows, whether the log names it when it
// goes (the setup's own temporary and set-aside files are named only when
// they stay) and what claiming it found.
struct ProgramFile {
    std::string path;
    std::string name;
    bool named;
    FileResult claim{FileResult::Kind::Missing, {}};
};

// What is there when a run starts. The program files found are claimed.
struct Found {
    std::vector<ProgramFile> files;
    // For each shortcut place, its file when it is there and no place before
    // makes the same file; "" otherwise.
    std::vector<std::string> shortcuts;
    std::vector<std::string_view> keys;
    bool library = false;
    bool anything = false;            // of all that
    std::vector<std::string> staying; // "name: why" of each file that cannot go
};

// The shortcuts, keys and library first: the files are claimed last, once
// nothing can fail before the run decides what to do with them.
Found survey(const RemovalContext &context, RemovalHost &host) {
    Found found;
    for (const setup::ShortcutRemoval &place : setup::shortcutRemovals()) {
        std::string file = host.shortcutFile(place);
        const bool first = std::ranges::find(found.shortcuts, file) == found.shortcuts.end();
        found.shortcuts.push_back(first && host.exists(file) ? std::move(file) : std::string());
        found.anything = found.anything || !found.shortcuts.back().empty();
    }
    for (std::string_view key : setup::kRegistryKeysToDelete) {
        if (host.keyExists(std::string(key))) {
            found.keys.push_back(key);
            found.anything = true;
        }
    }
    found.library = host.exists(setup::joinPath(context.systemDir, setup::kToolkitFile));

    for (std::string_view name : setup::kUninstallerDeletedFiles) {
        found.files.push_back(
            {setup::joinPath(context.installDir, name), std::string(setup::bareName(name)), true});
    }
    for (const std::string &path : setup::workFiles(context.installDir)) {
        found.files.push_back({path, path.substr(path.find_last_of('\\') + 1), false});
    }
    for (ProgramFile &file : found.files) {
        file.claim = host.claimFile(file.path);
        if (stays(file.claim)) {
            found.staying.push_back(file.name + ": " + whyItStays(file.claim));
        }
    }
    found.anything = found.anything || found.library ||
                     std::ranges::any_of(found.files, [](const ProgramFile &file) {
                         return file.claim.kind != FileResult::Kind::Missing;
                     });
    return found;
}

// The files that cannot go, each logged with why; nothing was removed.
void stopForFilesThatStay(const Found &found, RemovalHost &host) {
    host.releaseClaims();
    host.resetProgress();
    host.stepProgress();
    host.log("Удаление файлов: ");
    for (const ProgramFile &file : found.files) {
        if (stays(file.claim)) {
            logStays(host, file.name, whyItStays(file.claim));
        }
    }
    host.showError(onLines("Не все файлы программы можно удалить:", found.staying) +
                   "\r\n\r\nНичего не удалено, чтобы удаление можно было повторить.");
}

// The script's folder, file and head, made before anything is removed. The
// folders are spelled for the console first: a path it cannot name would
// leave the uninstaller behind with nothing to remove it.
std::optional<ScriptInputs> prepareScript(const RemovalContext &context, RemovalHost &host) {
    const SpelledFolders spelled =
        spellFolders({context.installDir, context.systemDir, context.tempDir},
                     [&](const std::string &path) { return host.spellPath(path); });
    if (spelled.unspellable) {
        host.showError("Путь нельзя записать в сценарий удаления:\r\n" + *spelled.unspellable +
                       "\r\nВ кодовой странице консоли нет его букв, а короткого имени у него "
                       "нет." +
                       kNothingRemoved);
        return std::nullopt;
    }
    try {
        return ScriptInputs{
            spelled.folders,
            host.beginScript(context.tempDir, scriptHeadLines(spelled.folders.systemDir))};
    } catch (const std::exception &failure) {
        host.showError(std::string("Не удалось создать сценарий удаления \"") + kScriptFileName +
                       "\" в папке\r\n" + context.tempDir + "\r\n" + failure.what() +
                       kNothingRemoved);
        return std::nullopt;
    }
}

// The claimed files deleted, each program file logged as it goes; gives
// "name: why" for each that did not go.
std::vector<std::string> removeFiles(const Found &found, RemovalHost &host) {
    std::vector<std::string> left;
    for (const ProgramFile &file : found.files) {
        const bool claimed = file.claim.kind == FileResult::Kind::Done;
        const FileResult removal = claimed ? host.deleteClaimed(file.path) : FileResult{};
        if (file.named) {
            host.stepProgress();
        }
        if (!claimed) {
            continue;
        }
        if (stays(removal)) {
            logStays(host, file.name, whyItStays(removal));
            left.push_back(file.name + ": " + whyItStays(removal));
        } else if (file.named) {
            host.log("     - " + file.name);
        }
    }
    return left;
}

// The library this release carries removes a shortcut as it made it; any
// other library of its name is not called, and the file goes by its path,
// as it does where the library left it.
void removeShortcuts(const Found &found, RemovalHost &host) {
    bool libraryUsable = true;
    const auto places = setup::shortcutRemovals();
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (const std::string &file = found.shortcuts[i]; !file.empty()) {
            const setup::ShortcutRemoval &place = places[i];
            libraryUsable = libraryUsable &&
                            host.removeShortcut(std::string(place.folder), std::string(place.name));
            if (!libraryUsable || host.exists(file)) {
                const FileResult removal = host.deleteFile(file);
                if (stays(removal)) {
                    logStays(host, "ярлык \"" + file + "\"", whyItStays(removal));
                }
            }
        }
        // Both desktop names share one step.
        if (i > 0) {
            host.stepProgress();
        }
    }
}

// What the user keeps in the program folder, which the script then cannot
// remove; nothing for a drive root, which it never removes.
std::vector<std::string> userFiles(const RemovalContext &context, RemovalHost &host) {
    if (isDriveRoot(context.installDir)) {
        return {};
    }
    std::vector<std::string> files = host.heldFolderEntries();
    std::erase(files, setup::bareName(setup::kScriptDeletedFile));
    std::ranges::sort(files);
    return files;
}

// The first names, one to a line after `indent`, and how many more there are.
std::vector<std::string> namedUserFiles(const std::vector<std::string> &files) {
    std::vector<std::string> lines(
        files.begin(), files.begin() + std::ptrdiff_t(std::min(files.size(), kNamedUserFiles)));
    if (files.size() > kNamedUserFiles) {
        lines.push_back("и еще " + std::to_string(files.size() - kNamedUserFiles));
    }
    return lines;
}

} // namespace

// The entry names the folder, whose whole path is judged while it is held.
// A later run in this program goes on without the entry the first removed.
bool Removal::verifyFolder(RemovalHost &host) {
    if (folderVerified_) {
        return true;
    }
    const std::optional<std::string> entry = host.entryFolder();
    if (!entry) {
        host.showError("В реестре нет записи об установке ZOLVAN. Программа удаления удаляет "
                       "только установку, которую называет эта запись." +
                       std::string(kNothingRemoved));
        return false;
    }
    const std::string folder = folderPath(context_.installDir);
    try {
        host.holdFolder(folder);
    } catch (const setup::Refusal &refusal) {
        host.showError("Программа удаления не тронет папку \"" + context_.installDir +
                       "\": " + refusal.reason() + "." + kNothingRemoved);
        return false;
    }
    if (!host.sameFolder(*entry, folder)) {
        host.showError("ZOLVAN установлена в папку \"" + *entry +
                       "\", а эта программа удаления запущена из папки \"" + context_.installDir +
                       "\". Удалить установку может только программа удаления из ее папки." +
                       kNothingRemoved);
        return false;
    }
    folderVerified_ = true;
    return true;
}

void Removal::run(RemovalHost &host) {
    if (!verifyFolder(host)) {
        return;
    }
    const Found found = survey(context_, host);
    if (!found.staying.empty()) {
        stopForFilesThatStay(found, host);
        return;
    }
    if (!found.anything && scriptStarted_) {
        host.log(kNothingLeft);
        return;
    }
    const std::optional<ScriptInputs> script = prepareScript(context_, host);
    if (!script) {
        host.releaseClaims();
        return;
    }
    const ScriptCommand command = scriptCommand(
        script->folders.systemDir, scriptPath(script->folders.tempDir, script->scriptFolderName));
    const std::string scriptFile = scriptPath(context_.tempDir, script->scriptFolderName);

    host.resetProgress();
    host.stepProgress();
    host.log("Удаление файлов: ");
    if (const std::vector<std::string> left = removeFiles(found, host); !left.empty()) {
        host.releaseClaims();
        host.abandonScript();
        host.showError(onLines("Удалены не все файлы программы:", left) +
                       "\r\n\r\nЯрлыки, записи в реестре и программа удаления оставлены, "
                       "чтобы удаление можно было повторить.");
        return;
    }

    host.stepProgress();
    host.log("Удаление ярлыков: ");
    removeShortcuts(found, host);

    // The uninstall entry goes last, once the script runs: until then a run
    // that ends early can be started again from the installed programs.
    const auto hasKey = [&](std::string_view key) {
        return std::ranges::find(found.keys, key) != found.keys.end();
    };
    host.log("Удаление ключей: ");
    for (std::string_view key : setup::kRegistryKeysToDelete) {
        host.stepProgress();
        if (key != setup::kUninstallKey && hasKey(key)) {
            host.deleteKey(std::string(key));
        }
    }

    host.stepProgress();
    host.log("Удаление программы");
    const std::vector<std::string> kept = namedUserFiles(userFiles(context_, host));
    if (!kept.empty()) {
        host.log("     - папка \"" + context_.installDir +
                 "\" не будет удалена, в ней ваши файлы:");
        for (const std::string &line : kept) {
            host.log("       " + line);
        }
    }

    host.stepProgress();
    // The system's own msvbvm60.dll is not offered: the installer never placed it.
    ScriptInputs inputs = *script;
    inputs.removeToolkit =
        found.library && host.ask(libraryQuestion("VB5StKit.dll"), kLibraryCaption);
    std::vector<std::string> lines = removalScriptLines(inputs);
    lines.erase(lines.begin(),
                lines.begin() + std::ptrdiff_t(scriptHeadLines(inputs.folders.systemDir).size()));
    // The host has removed a script it could not finish or start.
    const auto scriptStep = [&](const char *what, const std::function<void()> &step) {
        try {
            step();
            return true;
        } catch (const std::exception &failure) {
            host.showError(std::string("Не удалось ") + what + " сценарий удаления\r\n" +
                           scriptFile + "\r\n" + failure.what());
            return false;
        }
    };
    if (!scriptStep("записать", [&] { host.finishScript(lines); })) {
        return;
    }
    host.log("Удаление библиотек");
    host.stepProgress();
    if (!scriptStep("запустить", [&] { host.startScript(command); })) {
        return;
    }
    scriptStarted_ = true;
    if (hasKey(setup::kUninstallKey)) {
        host.deleteKey(std::string(setup::kUninstallKey));
    }
    if (!kept.empty()) {
        host.showInformation(onLines("Папка \"" + context_.installDir +
                                         "\" не будет удалена, потому что в ней ваши файлы:",
                                     kept));
    }
}

} // namespace zolvan::uninstaller
