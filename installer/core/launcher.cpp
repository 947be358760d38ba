#include "installer/core/launcher.h"

#include "setup/install_layout.h"

#include <exception>

namespace zolvan::installer {
namespace {

// Beside kWorkerLeft and kWorkerFailed, far from the codes a program ends
// with by itself, when it is ended by force or when it crashes.
constexpr std::uint32_t kFinished = 0x5A00;
constexpr std::uint32_t kReadMe = 0x1;
constexpr std::uint32_t kRunProgram = 0x2;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// What "Finish" asked for opened, as the user and never elevated.
void openFinished(LauncherHost &host, const FinishOptions &ticked, bool elevated, bool comSecured) {
    // Where the worker installed, from where only administrators write.
    const std::optional<std::string> calculator = host.installedCalculator();
    const std::optional<std::string> folder =
        calculator ? installFolderOf(*calculator) : std::nullopt;
    if (!folder) {
        return;
    }
    const std::vector<std::string> openings = finishOpenings(ticked, *folder);
    if (openings.empty()) {
        return;
    }
    // Opened with an administrator's rights, the readme's editor or the
    // calculator (whose About box starts a browser and a mail program) would
    // be an administrator's program on the user's desktop, chosen through
    // associations the user controls.
    if (!elevated) {
        for (const std::string &opening : openings) {
            host.open(opening);
        }
        return;
    }
    // The desktop shell's objects come from the desktop user's process:
    // without COM's security they could bring code of theirs into this one.
    if (!comSecured || !host.openFromDesktop(openings)) {
        host.show(notOpenedMessage(ticked, *folder));
    }
}

} // namespace

bool isWorkerCommandLine(std::string_view commandLine) {
    return trimmed(commandLine) == kWorkerSwitch;
}

std::uint32_t finishedExitCode(const FinishOptions &ticked) {
    return kFinished | (ticked.readMe ? kReadMe : 0) | (ticked.runProgram ? kRunProgram : 0);
}

std::optional<FinishOptions> finishedWith(std::uint32_t exitCode) {
    if ((exitCode & ~(kReadMe | kRunProgram)) != kFinished) {
        return std::nullopt;
    }
    return FinishOptions{(exitCode & kReadMe) != 0, (exitCode & kRunProgram) != 0};
}

std::optional<std::string> installFolderOf(std::string_view calculatorPath) {
    if (!calculatorPath.ends_with(setup::kCalculatorFile)) {
        return std::nullopt;
    }
    calculatorPath.remove_suffix(setup::kCalculatorFile.size());
    return std::string(calculatorPath);
}

std::optional<Message> flagRefusal(FlagHolder holder, std::string_view flagName) {
    switch (holder) {
    case FlagHolder::Nobody:
        return std::nullopt;
    case FlagHolder::Setup:
        return Message{std::string(kSecondCopyText), kSecondCopyCaption, Notice::Stop};
    case FlagHolder::Stranger:
        break;
    }
    return Message{"Программа установки не запущена: имя, по которому она узнает свою уже "
                   "запущенную копию, занято другой программой:\r\n\"" +
                       std::string(flagName) +
                       "\"\r\nПерезагрузите компьютер и запустите установку снова.",
                   std::nullopt, Notice::Stop};
}

Message notOpenedMessage(const FinishOptions &ticked, std::string_view destDir) {
    std::string text = "Установка закончена.\r\nПрограмма установки запущена с правами "
                       "администратора, поэтому не открывает выбранное на последнем шаге: оно "
                       "получило бы эти права. Откройте его сами:";
    if (ticked.readMe) {
        text += "\r\nRead Me: " + setup::joinPath(destDir, setup::kReadmeFile);
    }
    if (ticked.runProgram) {
        text += "\r\nПрограмма: " + setup::joinPath(destDir, setup::kCalculatorFile);
    }
    return {text, std::nullopt, Notice::Information};
}

std::uint32_t runLauncher(LauncherHost &host) {
    // When the rights cannot be told, they are taken to be an
    // administrator's. COM's security is set by the first call that
    // marshals, the worker's start among them: so it comes first.
    const bool elevated = host.runsElevated().value_or(true);
    const bool comSecured = elevated && host.secureCom();
    const FlagHolder holder = host.takeFlag();
    if (const std::optional<Message> refusal = flagRefusal(holder, kLauncherFlag)) {
        host.show(*refusal);
        return holder == FlagHolder::Setup ? kLauncherEnded : kLauncherFailed;
    }
    std::optional<WorkerEnd> end;
    std::string failure;
    try {
        end = host.runWorker();
    } catch (const std::exception &error) {
        failure = error.what();
    }
    // Let go before any box or opening: a box left open must not turn the
    // next start away as a second copy.
    host.releaseFlag();
    if (!end) {
        host.show({failure, std::nullopt, Notice::Stop});
        return kLauncherFailed;
    }
    if (end->declined) {
        host.show({std::string(kElevationDeclinedText), std::nullopt, Notice::Information});
        return kLauncherFailed;
    }
    if (end->exitCode == kWorkerLeft) {
        return kLauncherEnded;
    }
    if (end->exitCode == kWorkerFailed) {
        return kLauncherFailed; // the worker has said why
    }
    const std::optional<FinishOptions> ticked = finishedWith(end->exitCode);
    if (!ticked) {
        host.show({std::string(kWorkerEndedUnfinishedText), std::nullopt, Notice::Stop});
        return kLauncherFailed;
    }
    openFinished(host, *ticked, elevated, comSecured);
    return kLauncherEnded;
}

} // namespace zolvan::installer
