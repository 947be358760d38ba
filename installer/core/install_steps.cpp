#include "installer/core/install_steps.h"

#include "setup/refusal.h"

#include <exception>

namespace zolvan::installer {
namespace {

std::string lines(const std::vector<std::string> &texts) {
    std::string text;
    for (const std::string &line : texts) {
        text += "\r\n" + line;
    }
    return text;
}

std::string notInstalledText(const std::string &failure, const std::vector<std::string> &left) {
    return failure + "\r\n\r\n" +
           (left.empty() ? "Программа не установлена. Все, что установка успела сделать, "
                           "отменено: на компьютере ничего не осталось."
                         : "Программа не установлена. Отменить удалось не все:" + lines(left));
}

// What a killed run left: files of the setup's own names only.
void removeLeftovers(const InstallRequest &request, SetupHost &host) {
    std::vector<std::string> files = setup::workFiles(request.destDir);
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
    for (const std::string &level : request.newLevels) {
        transaction.createFolder(level);
    }
    transaction.hold(request.destDir);
    removeLeftovers(request, host);
    for (const CopyAction &action : copyPlan(request.destDir, request.systemDir)) {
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

// The copy the entry named before, in another folder: it goes once the new
// one is complete. Says what was left there; "" when nothing.
std::string removePreviousCopy(const std::string &previous, const std::string &destDir,
                               SetupHost &host) {
    std::vector<std::string> left;
    // Every shortcut of the installation leads to the old copy: step 3 of
    // this run has not made any yet.
    for (const std::string &shortcut : host.shortcutFiles()) {
        try {
            host.deleteFile(shortcut);
        } catch (const std::exception &failure) {
            left.push_back(failure.what());
        }
    }
    const std::string installed = "Программа установлена в папку \"" + destDir + "\". ";
    if (host.exists(previous)) {
        if (const std::optional<std::string> why = host.holdForRemoval(previous)) {
            return installed + "Прежняя ее копия осталась в папке \"" + previous + "\": " + *why +
                   ", поэтому программа установки ее не трогает." + lines(left);
        }
        std::vector<std::string> files;
        for (const setup::PayloadWrite &write : setup::destDirWrites(previous)) {
            files.push_back(write.path);
        }
        const std::vector<std::string> work = setup::workFiles(previous);
        files.insert(files.end(), work.begin(), work.end());
        for (const std::string &file : files) {
            try {
                host.deleteFile(file);
            } catch (const std::exception &failure) {
                left.push_back(failure.what());
            }
        }
        host.letGoOfOld();
        if (left.empty()) {
            try {
                host.removeFolder(previous);
            } catch (const std::exception &) {
                // The user's own files, such as the report, keep it.
            }
        }
    }
    return left.empty() ? std::string()
                        : installed + "Прежнюю ее копию в папке \"" + previous +
                              "\" удалить целиком не удалось:" + lines(left);
}

} // namespace

StepOutcome installFiles(const InstallRequest &request, SetupHost &host, CopyView &view) {
    Transaction transaction(host);
    try {
        copy(request, transaction, host, view);
        transaction.commit();
    } catch (const setup::Refusal &refusal) {
        const std::vector<std::string> left = transaction.rollback();
        return {false, left.empty() ? std::string(refusal.what())
                                    : notInstalledText(refusal.what(), left)};
    } catch (const std::exception &failure) {
        return {false, notInstalledText(failure.what(), transaction.rollback())};
    }
    if (request.previousFolder && !host.sameFolder(*request.previousFolder, request.destDir)) {
        return {true, removePreviousCopy(*request.previousFolder, request.destDir, host)};
    }
    return {true, {}};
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
