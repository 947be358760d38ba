#include "installer/core/launcher.h"

#include "setup/install_layout.h"

#include <exception>

namespace zolvan::installer {
namespace {

// Far from the codes a program ends with by itself or when it crashes.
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

std::uint32_t runLauncher(LauncherHost &host) {
    if (host.anotherCopyRuns()) {
        host.show(kSecondCopyText, kSecondCopyCaption, Notice::Stop);
        return 0;
    }
    WorkerEnd end;
    try {
        end = host.runWorker();
    } catch (const std::exception &failure) {
        host.show(failure.what(), std::nullopt, Notice::Stop);
        return kWorkerFailed;
    }
    if (end.declined) {
        host.show(kElevationDeclinedText, std::nullopt, Notice::Information);
        return kWorkerFailed;
    }
    const std::optional<FinishOptions> ticked = finishedWith(end.exitCode);
    if (!ticked) {
        return end.exitCode;
    }
    // Where the worker installed, from where only administrators write.
    if (const std::optional<std::string> calculator = host.installedCalculator()) {
        if (const std::optional<std::string> folder = installFolderOf(*calculator)) {
            for (const std::string &opening : finishOpenings(*ticked, *folder)) {
                host.open(opening);
            }
        }
    }
    return kWorkerLeft;
}

} // namespace zolvan::installer
