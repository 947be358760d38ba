// The installer is two processes of one file. Started plainly it is the
// launcher: it runs as the user who started it, starts itself elevated as
// the worker that shows the wizard and does the work, and once the worker
// has ended opens what "Finish" asked for, as that user. Nothing is ever
// opened elevated through a file association.
#pragma once

#include "installer/core/wizard_model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zolvan::installer {

// The launcher passes it to the worker as its whole command line.
inline constexpr std::string_view kWorkerSwitch = "/worker";

bool isWorkerCommandLine(std::string_view commandLine);

// The worker's exit codes: left before "Finish" (or ended by its close box),
// failed, and "Finish" with what it asks the launcher to open.
inline constexpr std::uint32_t kWorkerLeft = 0;
inline constexpr std::uint32_t kWorkerFailed = 1;
std::uint32_t finishedExitCode(const FinishOptions &ticked);
// What "Finish" asked for; nothing for any other exit code.
std::optional<FinishOptions> finishedWith(std::uint32_t exitCode);

inline constexpr std::string_view kElevationDeclinedText =
    "Для установки программы нужны права администратора.\r\n"
    "Установка отменена, на компьютере ничего не изменено.";

// A worker started by hand, without administrator rights, does nothing.
inline constexpr std::string_view kWorkerNotElevatedText =
    "Без прав администратора программа установки ничего не устанавливает.\r\n"
    "Запустите InstallZOLVAN.exe без параметров: она сама попросит эти права.";

enum class Notice { Stop, Information };

struct WorkerEnd {
    bool declined = false; // the user refused administrator rights
    std::uint32_t exitCode = 0;
};

// The launcher's system calls.
class LauncherHost {
public:
    virtual ~LauncherHost() = default;

    virtual bool anotherCopyRuns() = 0;
    // Starts the worker with administrator rights and waits for its end.
    // Throws, with what failed and why as the exception's text, when it
    // cannot be started for another reason than the user's refusal.
    virtual WorkerEnd runWorker() = 0;
    // The installed calculator's path as the worker recorded it where only
    // administrators can write; nothing when it cannot be read.
    virtual std::optional<std::string> installedCalculator() = 0;
    // Opens a document or starts a program as the user's double click
    // would; a failure is not reported.
    virtual void open(const std::string &path) = 0;
    // A caption of nothing: the program's title.
    virtual void show(std::string_view text, std::optional<std::string_view> caption,
                      Notice notice) = 0;
};

// The launcher from start to end; gives its exit code: 0 when the worker
// ended normally, else not 0.
std::uint32_t runLauncher(LauncherHost &host);

// The installation folder of the calculator's path "<folder>\zolvan.exe";
// nothing for a path that does not end so.
std::optional<std::string> installFolderOf(std::string_view calculatorPath);

} // namespace zolvan::installer
