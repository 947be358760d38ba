#include "installer/app/destination_step.h"

#include "common/win/message_box.h"
#include "common/win/system_folders.h"
#include "installer/app/setup_actions.h"
#include "installer/app/step_ids.h"
#include "setup/refusal.h"
#include "setup/win/destination_folder.h"
#include "setup/win/install_entry.h"
#include "setup/win/known_folder.h"
#include "setup/win/step_progress.h"

#include <knownfolders.h>

namespace zolvan::installer {
namespace {

constexpr const char *kCreateQuestion = "Такая папка не существует. Создать?";
constexpr const char *kCreateCaption = "Создать?";
constexpr const char *kMoveCaption = "Перенести?";

std::string moveQuestion(const std::string &from, const std::string &to) {
    return "ZOLVAN уже установлена в папке \"" + from + "\". Перенести ее в \"" + to + "\"?";
}

// The system's own Program Files with the product's folder: "C:\Program
// Files\ZOLVAN" on a standard Windows.
std::string defaultDestination() {
    return setup::defaultDestDir(setup::knownFolder(FOLDERID_ProgramFiles, "папку Program Files"));
}

} // namespace

DestinationStep::DestinationStep(StepHost &steps) : StepWindow(steps) {
    open(Step::Destination);
}

// An installation that is there already is proposed: installing it
// elsewhere moves it.
void DestinationStep::load() {
    setText(destination::Folder, setup::installedFolder().value_or(defaultDestination()));
    showFreeSpace();
}

void DestinationStep::onCommand(int id, int code) {
    if (id == destination::Folder && code == EN_CHANGE) {
        showFreeSpace();
        return;
    }
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
    case destination::Browse:
        browse();
        break;
    case destination::Next:
        copyFiles();
        break;
    case destination::Back:
        follow(StepButton::Back);
        break;
    case destination::Exit:
        follow(StepButton::Exit);
        break;
    }
}

void DestinationStep::showFreeSpace() {
    setText(destination::FreeSpace, freeSpaceLabel(text(destination::Folder)));
}

void DestinationStep::browse() {
    setText(destination::Folder, setup::destDirFromPickedFolder(browseForFolder(handle())));
    showFreeSpace();
}

// The box is read once, as the step is left: that folder is judged before
// anything is made, its missing levels found by that judgement, before the
// questions, and judged again once it is held. The copying is one
// transaction: it completes, or the machine is as it was and the box says
// so, and step 2 stays for another choice.
void DestinationStep::copyFiles() {
    const std::optional<std::string> previous = setup::installedFolder();
    setup::Destination chosen;
    try {
        chosen = setup::DestinationFolder::judge(text(destination::Folder));
    } catch (const setup::Refusal &refusal) {
        win::messageBox(handle(), refusal.what(), std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        return;
    }
    if (previous && folderExists(*previous) && !setup::sameFolder(*previous, chosen.folder) &&
        win::messageBox(handle(), moveQuestion(*previous, chosen.folder), std::string(kMoveCaption),
                        win::Buttons::OkCancel, win::Icon::None) != IDOK) {
        return;
    }
    if (!chosen.newLevels.empty() &&
        win::messageBox(handle(), kCreateQuestion, std::string(kCreateCaption),
                        win::Buttons::OkCancel, win::Icon::None) != IDOK) {
        return;
    }
    const StepOutcome outcome =
        installFiles({chosen, win::systemFolder(), previous}, steps_.host(), *this);
    if (!outcome.done) {
        setText(destination::Copying, " ");
        setText(destination::File, "");
        win::messageBox(handle(), outcome.message, std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        return;
    }
    if (!outcome.message.empty()) {
        win::messageBox(handle(), outcome.message, std::nullopt, win::Buttons::Ok,
                        win::Icon::Information);
    }
    steps_.setDestination(chosen.folder);
    follow(StepButton::Forward);
}

void DestinationStep::startRun() {
    bar_.startRun();
}

void DestinationStep::stepProgress() {
    setup::stepProgress(bar_, control(destination::Progress), control(destination::File),
                        setup::kInstallerProgress);
}

void DestinationStep::showCopying() {
    setText(destination::Copying, std::string(kCopyingText));
    UpdateWindow(control(destination::Copying));
}

void DestinationStep::showFile(const std::string &path) {
    setText(destination::File, path);
}

} // namespace zolvan::installer
