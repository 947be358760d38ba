/*
 * Carries out steps 2 and 3 through a Transaction over SetupHost. installFiles creates the new
 * levels, holds the destination and clears leftovers. It then walks copyPlan, sending view calls
 * to the window and writes, registry values and the library to the transaction. Any exception
 * rolls everything back and becomes the user's text. After a commit it may move a copy the entry
 * names elsewhere, and it reports set-aside files that could not go. makeShortcuts does the same
 * all-or-nothing work for shortcuts.
 */
#include "installer/core/install_steps.h"

#include "setup/folder_trust.h"
#include "setup/refusal.h"

#include <exception>

namespace zolvan::installer {
namespace {

std::string lines(const std::vector<std::string> &texts) {
    std::string text;
    for (const std::string &line : texts) {
        // Each line is preceded by \r\n, so the result begins with a line break and can follow a
        // colon directly.
        text += "\r\n" + line;
    }
    return text;
}

std::string notInstalledText(const std::string &failure, const std::vector<std::string> &left) {
    // left is what rollback could not undo; when it is empty the machine is back as it was.
    return failure + "\r\n\r\n" +
           (left.empty() ? "Программа не установлена. Все, что установка успела сделать, "
                           "отменено: на компьютере ничего не осталось."
                         : "Программа не установлена. Отменить удалось не все:" + lines(left));
}

// What a killed run left: files of the setup's own names only.
void removeLeftovers(const InstallRequest &request, SetupHost &host) {
    // Only names the setup itself builds are considered, so other files in the folder, such as the
    // user's, are never deleted here.
    std::vector<std::string> files = setup::workFiles(request.destination.folder);
    files.push_back(temporaryName(setup::systemLibraryWrite(request.systemDir).path));
    for (const std::string &file : files) {
        try {
            if (host.exists(file)) {
                host.deleteFile(file);
            }
        } catch (const std::exception &) {
            // Writing that file then fails, and says why.
        }
    }
}

void copy(const InstallRequest &request, Transaction &transaction, SetupHost &host,
          CopyView &view) {
    // The levels were found missing before the user was asked: one that
    // appeared meanwhile was made by someone else.
    const std::string &destDir = request.destination.folder;
    for (const std::string &level : request.destination.newLevels) {
        // A false result stops the whole install as a refusal, and the caller's rollback removes
        // the levels already made.
        if (!transaction.createFolder(level)) {
            throw setup::folderRefused(
                destDir, "папку \"" + level + "\" на пути к ней кто-то создал, пока шла установка");
        }
    }
    // The hold comes after the levels are made, since the last level is the destination itself,
    // and before anything inside it is deleted or written.
    transaction.hold(destDir);
    removeLeftovers(request, host);
    // The plan interleaves view updates with writes; its order, not this loop, puts registration
    // before the first PutInPlace and the uninstaller first among the files.
    for (const CopyAction &action : copyPlan(destDir, request.systemDir)) {
        switch (action.kind) {
        case CopyAction::Kind::StartRun:
            view.startRun();
            break;
        case CopyAction::Kind::StepProgress:
            view.stepProgress();
            break;
        case CopyAction::Kind::ShowCopying:
            view.showCopying();
            break;
        case CopyAction::Kind::ShowFile:
            view.showFile(action.path);
            break;
        case CopyAction::Kind::Extract:
            // Extracted files land under temporary names and take their real names only at
            // PutInPlace.
            transaction.writeTemporary(*action.item, action.path, FilePlace::ProgramFolder);
            break;
        case CopyAction::Kind::Register:
            for (const setup::RegistryKeyWrite &key : setup::registryPlan(action.path)) {
                for (const setup::RegistryStringValue &value : key.values) {
                    transaction.setValue(std::string(key.key), std::string(value.name), value.data);
                }
            }
            break;
        case CopyAction::Kind::PlaceLibrary:
            transaction.placeNewFile(*action.item, action.path, FilePlace::SystemFolder);
            break;
        case CopyAction::Kind::PutInPlace:
            transaction.putInPlace(action.path);
            break;
        }
    }
}

// The names of the program's files in its folder: the payload's and the
// setup's own temporary and set-aside ones.
std::vector<std::string> programFileNames() {
    std::vector<std::string> names;
    for (const setup::PayloadWrite &write : setup::destDirWrites("")) {
        // destDirWrites("") yields paths of the form "\name", so dropping the first character
        // leaves the bare file name.
        names.push_back(write.path.substr(1));
    }
    for (const std::string &work : setup::workFiles("")) {
        names.push_back(work.substr(1));
    }
    return names;
}

// The copy the entry named before, in another folder: it goes once the new
// one is complete, through the old folder held and judged as the program
// folder is. Says what was moved and what stayed there.
std::string movePreviousCopy(const std::string &previous, const std::string &destDir,
                             SetupHost &host) {
    std::vector<std::string> left;
    // Every shortcut of the installation leads to the old copy: step 3 of
    // this run has not made any yet.
    std::vector<std::string> shortcuts;
    // A failure to list the shortcuts is recorded, but the old files are still removed.
    try {
        shortcuts = host.shortcutFiles();
    } catch (const std::exception &failure) {
        left.push_back(failure.what()); // the new copy is complete all the same
    }
    for (const std::string &shortcut : shortcuts) {
        try {
            host.deleteFile(shortcut);
        } catch (const std::exception &failure) {
            left.push_back(failure.what());
        }
    }
    const std::string installed = "Программа установлена в папку \"" + destDir + "\". ";
    // When the old folder is gone, only shortcut failures can be reported; with none, the message
    // stays empty.
    if (!host.exists(previous)) {
        return left.empty()
                   ? std::string()
                   : installed + "Ярлыки прежней ее копии удалить не удалось:" + lines(left);
    }
    std::vector<std::string> usersFiles;
    try {
        // A Refusal from holdOld leaves the old copy wholly alone and is reported with its reason
        // instead of as a failure.
        host.holdOld(previous);
        bool whole = true;
        // Each name is tried even after a failure, so every file that stays is listed; removeOld
        // runs only when all went, and otherwise the hold is released.
        for (const std::string &name : programFileNames()) {
            try {
                host.deleteInOld(name);
            } catch (const std::exception &failure) {
                left.push_back(failure.what());
                whole = false;
            }
        }
        if (whole) {
            usersFiles = host.removeOld();
        } else {
            host.letGoOfOld();
        }
    } catch (const setup::Refusal &refusal) {
        return installed + "Прежняя ее копия осталась в папке \"" + previous +
               "\": " + refusal.reason() + ", поэтому программа установки ее не трогает." +
               lines(left);
    } catch (const std::exception &failure) {
        left.push_back(failure.what()); // holdOld and removeOld hold nothing once they throw
    }
    if (!left.empty()) {
        return installed + "Прежнюю ее копию в папке \"" + previous +
               "\" удалить целиком не удалось:" + lines(left);
    }
    std::string text =
        "Программа перенесена из папки \"" + previous + "\" в папку \"" + destDir + "\".";
    if (!usersFiles.empty()) {
        text += "\r\nПапка \"" + previous + "\" осталась: в ней ваши файлы:";
        for (const std::string &name : usersFiles) {
            text += "\r\n" + name;
        }
    }
    return text;
}

// What could not go of the files replaced, and what becomes of it.
std::string stayedText(const std::vector<std::string> &stayed) {
    std::string text;
    for (const std::string &aside : stayed) {
        // Strips kBackupSuffix from the set-aside name to get the file it replaced:
        // "...\zolvan.exe.zolvan-old" names "...\zolvan.exe".
        const std::string target = aside.substr(0, aside.size() - setup::kBackupSuffix.size());
        // The calculator gets an extra line asking the user to restart it, ahead of the line every
        // stayed file gets.
        if (target.ends_with(setup::kCalculatorFile)) {
            text += "\r\nКалькулятор ZOLVAN сейчас запущен: закройте его и запустите снова, чтобы "
                    "работала новая версия.";
        }
        text += "\r\nПрежняя версия файла \"" + target +
                "\" еще занята; она будет удалена при следующем запуске установки или программы "
                "удаления.";
    }
    return text;
}

} // namespace

StepOutcome installFiles(const InstallRequest &request, SetupHost &host, CopyView &view) {
    Transaction transaction(host);
    std::vector<std::string> stayed;
    try {
        copy(request, transaction, host, view);
        stayed = transaction.commit();
    } catch (const setup::Refusal &refusal) {
        const std::vector<std::string> left = transaction.rollback();
        // A refusal that leaves nothing to undo is shown as its own text alone, without the
        // not-installed paragraph.
        return {false, left.empty() ? std::string(refusal.what())
                                    : notInstalledText(refusal.what(), left)};
    } catch (const std::exception &failure) {
        return {false, notInstalledText(failure.what(), transaction.rollback())};
    }
    std::string message;
    const std::string &destDir = request.destination.folder;
    // sameFolder decides whether the entry's folder is this one, so a differently spelled path to
    // it is not a move and its shortcuts stay.
    if (request.previousFolder && !host.sameFolder(*request.previousFolder, destDir)) {
        message = movePreviousCopy(*request.previousFolder, destDir, host);
    }
    if (const std::string still = stayedText(stayed); !still.empty()) {
        // With no move message, the stayed lines get a leading "installed" sentence so that the
        // text does not begin with a line break.
        message += (message.empty() ? "Программа установлена." : "") + still;
    }
    return {true, message};
}

StepOutcome makeShortcuts(const std::vector<AnsiShortcutCall> &calls, SetupHost &host) {
    Transaction transaction(host);
    try {
        for (const AnsiShortcutCall &call : calls) {
            transaction.makeShortcut(call);
        }
        transaction.commit();
    } catch (const std::exception &failure) {
        const std::vector<std::string> left = transaction.rollback();
        return {false,
                std::string(failure.what()) + "\r\n\r\n" +
                    (left.empty() ? "Ярлыки не созданы: те, что успели создать, удалены, "
                                    "прежние восстановлены. Снимите флажки, чтобы продолжить "
                                    "без ярлыков."
                                  : "Ярлыки не созданы. Отменить удалось не все:" + lines(left))};
    }
    return {true, {}};
}

} // namespace zolvan::installer
