#include "uninstaller/core/removal.h"

#include <array>

namespace zolvan {
namespace {

// TODO(layout): take these from installer/core/install_layout.h.
constexpr std::array<const char *, 4> kDeletedFiles = {"zolvan.exe", "Help.chm", "License.txt",
                                                       "Readme.txt"};
constexpr const char *kShortcutName = "Shortcut to ZOLVAN";
constexpr const char *kDesktopFolder = "..\\..\\Desktop";
constexpr const char *kRussianDesktopFolder = "..\\..\\Рабочий стол";
constexpr const char *kProgramsFolder = "";
constexpr const char *kStartupFolder = "\\Startup";
constexpr const char *kProgramKey = "Software\\Microsoft\\Windows\\CurrentVersion\\ZOLVAN";
constexpr const char *kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOLVAN";

constexpr const char *kLibraryCaption = "Удаление библиотек";

std::string libraryQuestion(const std::string &library) {
    return "другие приложения могут использовать библиотеку " + library + "\r\n" +
           "    Удалить библиотеку " + library + " из системной папки?";
}

// The four shortcut places, with the bar's steps between them. A missing
// library fails every call alike, so the first failure ends the calls.
void removeShortcuts(RemovalHost &host) {
    bool libraryLoaded = true;
    const auto remove = [&](const char *folder) {
        if (libraryLoaded && !host.removeShortcut(folder, kShortcutName)) {
            libraryLoaded = false;
            host.log("     - ярлыки не удалены: нет библиотеки VB5StKit.dll");
        }
    };
    remove(kDesktopFolder);
    remove(kRussianDesktopFolder);
    host.stepProgress();
    remove(kProgramsFolder);
    host.stepProgress();
    remove(kStartupFolder);
    host.stepProgress();
}

// The script: created before the two questions, finished after them and
// started last. A script that cannot be written is reported and nothing after
// it runs, so nothing half-written is started.
void writeAndStartScript(const RemovalContext &context, RemovalHost &host) {
    const SpelledFolders spelled =
        spellFolders({context.installDir, context.systemDir, context.tempDir},
                     [&](const std::string &path) { return host.spellPath(path); });
    if (spelled.unspellable) {
        host.showError(
            "Путь нельзя записать в сценарий удаления:\r\n" + *spelled.unspellable +
            "\r\nВ кодовой странице консоли нет его букв, а короткого имени у него нет.");
        return;
    }
    const ScriptFolder folder = host.beginScript(context.tempDir, kScriptFirstLine);
    if (!folder.name) {
        host.showError(std::string("Не удалось создать сценарий удаления \"") + kScriptFileName +
                       "\" в папке\r\n" + context.tempDir + "\r\n" + folder.failure);
        return;
    }

    ScriptInputs inputs{spelled.folders, *folder.name};
    inputs.removeRuntime = host.ask(libraryQuestion("msvbvm60.dll"), kLibraryCaption);
    inputs.removeToolkit = host.ask(libraryQuestion("VB5StKit.dll"), kLibraryCaption);

    std::vector<std::string> lines = removalScriptLines(inputs);
    lines.erase(lines.begin()); // the first line is already written
    if (auto failure = host.finishScript(lines)) {
        host.showError("Не удалось записать сценарий удаления\r\n" +
                       scriptPath(context.tempDir, *folder.name) + "\r\n" + *failure);
        return;
    }
    host.log("Удаление библиотек");
    host.stepProgress();
    host.startScript();
}

} // namespace

void runRemoval(const RemovalContext &context, RemovalHost &host) {
    host.resetProgress();
    host.stepProgress();
    host.log("Удаление файлов: ");
    for (const char *name : kDeletedFiles) {
        host.deleteFile(context.installDir + "\\" + name);
        host.stepProgress();
        host.log(std::string("     - ") + name);
    }

    host.stepProgress();
    host.log("Удаление ярлыков: ");
    removeShortcuts(host);

    host.log("Удаление ключей: ");
    host.stepProgress();
    host.deleteKey(kProgramKey);
    host.stepProgress();
    host.deleteKey(kUninstallKey);

    host.stepProgress();
    host.log("Удаление программы");

    host.stepProgress();
    writeAndStartScript(context, host);
}

} // namespace zolvan
