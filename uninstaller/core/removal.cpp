#include "uninstaller/core/removal.h"

#include "setup/install_layout.h"

#include <array>
#include <exception>

namespace zolvan::uninstaller {
namespace {

constexpr const char *kLibraryCaption = "Удаление библиотек";

std::string libraryQuestion(const std::string &library) {
    return "другие приложения могут использовать библиотеку " + library + "\r\n" +
           "    Удалить библиотеку " + library + " из системной папки?";
}

// The four shortcut places, with the bar's steps between them. A missing
// library fails every call alike, so the first failure ends the calls.
void removeShortcuts(RemovalHost &host) {
    bool libraryLoaded = true;
    const auto places = setup::shortcutRemovals();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const setup::ShortcutRemoval &place = places[i];
        if (libraryLoaded &&
            !host.removeShortcut(std::string(place.folder), std::string(place.name))) {
            libraryLoaded = false;
            host.log("     - ярлыки не удалены: нет библиотеки VB5StKit.dll");
        }
        // Both desktop names share one step.
        if (i > 0) {
            host.stepProgress();
        }
    }
}

constexpr const char *kNothingRemoved = "\r\nНичего не удалено.";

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

// The rest of the script after the question, and its start. A script that
// cannot be finished is reported and not started. The system's own
// msvbvm60.dll is not offered: the installer never placed it.
void finishAndStartScript(const RemovalContext &context, ScriptInputs inputs,
                          const ScriptCommand &command, bool askForLibrary, RemovalHost &host) {
    inputs.removeToolkit =
        askForLibrary && host.ask(libraryQuestion("VB5StKit.dll"), kLibraryCaption);

    std::vector<std::string> lines = removalScriptLines(inputs);
    lines.erase(lines.begin(),
                lines.begin() + std::ptrdiff_t(scriptHeadLines(inputs.folders.systemDir).size()));
    try {
        host.finishScript(lines);
    } catch (const std::exception &failure) {
        host.showError("Не удалось записать сценарий удаления\r\n" +
                       scriptPath(context.tempDir, inputs.scriptFolderName) + "\r\n" +
                       failure.what());
        return;
    }
    host.log("Удаление библиотек");
    host.stepProgress();
    host.startScript(command);
}

// The program's files, each logged as removed or with why it stayed; the
// setup's own temporary and set-aside files too, logged only when they stay.
// Gives "name: why" for each that stayed.
std::vector<std::string> removeFiles(const RemovalContext &context, RemovalHost &host) {
    std::vector<std::string> left;
    const auto report = [&](std::string_view name, const FileRemoval &removal, bool logRemoved) {
        if (removal.result == FileRemoval::Result::Removed) {
            if (logRemoved) {
                host.log("     - " + std::string(name));
            }
            return;
        }
        const std::string why =
            removal.result == FileRemoval::Result::InUse ? kCloseTheProgram : removal.reason;
        host.log("     - " + std::string(name) + " не удален:");
        host.log("       " + why);
        left.push_back(std::string(name) + ": " + why);
    };
    for (std::string_view name : setup::kUninstallerDeletedFiles) {
        const FileRemoval removal = host.deleteFile(setup::joinPath(context.installDir, name));
        host.stepProgress();
        report(setup::bareName(name), removal, true);
    }
    for (const std::string &path : setup::workFiles(context.installDir)) {
        report(std::string_view(path).substr(path.find_last_of('\\') + 1), host.deleteFile(path),
               false);
    }
    return left;
}

} // namespace

void runRemoval(const RemovalContext &context, RemovalHost &host) {
    const std::optional<ScriptInputs> script = prepareScript(context, host);
    if (!script) {
        return;
    }
    const ScriptCommand command = scriptCommand(
        script->folders.systemDir, scriptPath(script->folders.tempDir, script->scriptFolderName));

    host.resetProgress();
    host.stepProgress();
    host.log("Удаление файлов: ");
    if (const std::vector<std::string> left = removeFiles(context, host); !left.empty()) {
        host.abandonScript();
        std::string text = "Удалены не все файлы программы:";
        for (const std::string &line : left) {
            text += "\r\n" + line;
        }
        host.showError(text + "\r\n\r\nЯрлыки, записи в реестре и программа удаления оставлены, "
                              "чтобы удаление можно было повторить.");
        return;
    }

    // Another installation's entry, shortcuts and library are not this one's.
    const std::optional<std::string> entry = host.entryFolder();
    const bool ours = !entry || host.sameFolder(*entry, context.installDir);
    const std::string another =
        entry ? "     - оставлены: они относятся к программе в папке \"" + *entry + "\"" : "";

    host.stepProgress();
    host.log("Удаление ярлыков: ");
    if (ours) {
        removeShortcuts(host);
    } else {
        host.log(another);
        for (std::size_t i = 1; i < setup::shortcutRemovals().size(); ++i) {
            host.stepProgress();
        }
    }

    host.log("Удаление ключей: ");
    if (!ours) {
        host.log(another);
    }
    for (std::string_view key : setup::kRegistryKeysToDelete) {
        host.stepProgress();
        if (ours) {
            host.deleteKey(std::string(key));
        }
    }

    host.stepProgress();
    host.log("Удаление программы");

    host.stepProgress();
    finishAndStartScript(context, *script, command, ours, host);
}

} // namespace zolvan::uninstaller
