// The installer is two processes of one file. Started plainly it is the
// launcher: it starts itself elevated as the worker that shows the wizard and
// does the work, and once the worker has ended opens what "Finish" asked for.
// Nothing is ever opened elevated through a file association: a launcher
// that is itself elevated ("Run as administrator") asks the desktop shell to
// open, or opens nothing and says where the files are.
#pragma once

#include "installer/core/wizard_model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvan::installer {

// The launcher passes it to the worker as its whole command line.
inline constexpr std::string_view kWorkerSwitch = "/worker";

bool isWorkerCommandLine(std::string_view commandLine);

// The worker's exit codes, private between the launcher and the worker of
// the same file: left before "Finish" (or ended by its close box), failed
// (the worker said why), and "Finish" with what it asks the launcher to open.
// None is a code a program ends with when it is ended by force (1 from Task
// Manager's "End task") or crashes, so such an end is told from the worker's
// own.
inline constexpr std::uint32_t kWorkerLeft = 0x5A10;
inline constexpr std::uint32_t kWorkerFailed = 0x5A11;
std::uint32_t finishedExitCode(const FinishOptions &ticked);
// What "Finish" asked for; nothing for any other exit code.
std::optional<FinishOptions> finishedWith(std::uint32_t exitCode);

// The launcher's exit codes: a normal end (the worker left or finished, or
// this copy made way for one that runs), and setup that could not run or did
// not end well (declined, refused, failed, killed or crashed).
inline constexpr std::uint32_t kLauncherEnded = 0;
inline constexpr std::uint32_t kLauncherFailed = 1;

// The launcher's single-instance flag, in the user's session.
inline constexpr std::string_view kLauncherFlag = "Local\\ZolvanSetup.Running";
// The worker's, in a private namespace only administrators can make.
inline constexpr std::string_view kWorkerNamespace = "ZolvanSetup";
inline constexpr std::string_view kWorkerFlag = "Worker";
// Where the system has no private namespaces (Wine): any process may take
// this name first, which keeps setup from running but gives it nothing.
inline constexpr std::string_view kWorkerFallbackFlag = "Global\\ZolvanSetup.Worker";

inline constexpr std::string_view kElevationDeclinedText =
    "Для установки программы нужны права администратора.\r\n"
    "Установка отменена, на компьютере ничего не изменено.";

// A worker started by hand, without administrator rights, does nothing.
inline constexpr std::string_view kWorkerNotElevatedText =
    "Без прав администратора программа установки ничего не устанавливает.\r\n"
    "Запустите InstallZOLVAN.exe без параметров: она сама попросит эти права.";

// A worker killed or crashed: what it wrote stays as a rerun finds it.
inline constexpr std::string_view kWorkerEndedUnfinishedText =
    "Программа установки завершилась, не закончив работу.\r\n"
    "Чтобы закончить установку и убрать то, что осталось от прерванной, запустите "
    "ее еще раз и установите ZOLVAN в ту же папку.";

enum class Notice { Stop, Information };

// A message box: its text, its caption (nothing: the program's title) and
// its icon.
struct Message {
    std::string text;
    std::optional<std::string_view> caption;
    Notice notice = Notice::Stop;
    bool operator==(const Message &) const = default;
};

// Who holds a single-instance flag when this copy came to take it.
enum class FlagHolder {
    Nobody,   // this copy has it now
    Setup,    // held, as a running copy holds it
    Stranger, // the name is taken as no copy of this program takes it
};

// What a copy that did not get its flag `flagName` shows before it ends:
// the second copy's box, or one that names the flag someone else took;
// nothing when this copy has the flag.
std::optional<Message> flagRefusal(FlagHolder holder, std::string_view flagName);

// What an elevated launcher shows when no desktop shell can open what
// "Finish" asked for in the installation folder `destDir`: where it is.
Message notOpenedMessage(const FinishOptions &ticked, std::string_view destDir);

struct WorkerEnd {
    bool declined = false; // the user refused administrator rights
    std::uint32_t exitCode = 0;
};

// The launcher's system calls.
class LauncherHost {
public:
    virtual ~LauncherHost() = default;

    // Takes kLauncherFlag; who held it when this copy did not get it.
    virtual FlagHolder takeFlag() = 0;
    // Lets go of the flag, so that a later start is not taken for a second copy.
    virtual void releaseFlag() = 0;
    // Starts the worker with administrator rights and waits for its end.
    // Throws, with what failed and why as the exception's text, when it
    // cannot be started for another reason than the user's refusal.
    virtual WorkerEnd runWorker() = 0;
    // Whether this process has administrator rights; nothing when the
    // system cannot tell.
    virtual std::optional<bool> runsElevated() = 0;
    // Sets this process's COM security: only SYSTEM, the Administrators and
    // this process's own user may call in, and no custom marshaling is
    // taken. It holds only when set before anything marshals. False when
    // the system refused.
    virtual bool secureCom() = 0;
    // The installed calculator's path as the worker recorded it where only
    // administrators can write; nothing when it cannot be read.
    virtual std::optional<std::string> installedCalculator() = 0;
    // Opens a document or starts a program as the user's double click
    // would, with this process's rights; a failure is not reported.
    virtual void open(const std::string &path) = 0;
    // Has the desktop shell's process open each of `paths` in turn, with the
    // rights the user's desktop runs with, through objects of that process.
    // False, with nothing opened, when no desktop shell answers; the failure
    // of one opening is not reported.
    virtual bool openFromDesktop(const std::vector<std::string> &paths) = 0;
    virtual void show(const Message &message) = 0;
};

// The launcher from start to end; gives its exit code. Elevated (or with
// rights it cannot tell), it secures COM before anything else and asks the
// desktop shell for nothing without that security.
std::uint32_t runLauncher(LauncherHost &host);

// The installation folder of the calculator's path "<folder>\zolvan.exe";
// nothing for a path that does not end so.
std::optional<std::string> installFolderOf(std::string_view calculatorPath);

} // namespace zolvan::installer
