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
                          const ScriptCommand &command, RemovalHost &host) {
    inputs.removeToolkit = host.ask(libraryQuestion("VB5StKit.dll"), kLibraryCaption);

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
    for (std::string_view name : setup::kUninstallerDeletedFiles) {
        host.deleteFile(setup::joinPath(context.installDir, name));
        host.stepProgress();
        host.log("     - " + std::string(setup::bareName(name)));
    }

    host.stepProgress();
    host.log("Удаление ярлыков: ");
    removeShortcuts(host);

    host.log("Удаление ключей: ");
    host.stepProgress();
    host.deleteKey(std::string(setup::kRegistryKeysToDelete[0]));
    host.stepProgress();
    host.deleteKey(std::string(setup::kRegistryKeysToDelete[1]));

    host.stepProgress();
    host.log("Удаление программы");

    host.stepProgress();
    finishAndStartScript(context, *script, command, host);
}

} // namespace zolvan::uninstaller
