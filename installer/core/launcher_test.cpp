/*
 * Checks runLauncher and its helpers against RecordingLauncher, a LauncherHost that writes each
 * call into a log as a line of text and returns whatever the test has set. Every case builds a
 * fresh host, changes only the fields it is about, runs the launcher and compares the log with
 * what it expects: either the whole log, or only the part after "release flag". By default the
 * worker finishes with both boxes ticked, the launcher runs as the user, COM can be secured, a
 * desktop shell answers and the calculator is recorded in kDestDir. The last two tests check the
 * worker's exit codes and its command line without a host.
 */
#include "installer/core/launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace zolvan::installer {
namespace {

const std::string kDestDir = "C:\\Program Files\\ZOLVAN";

// Records every call; the worker's start is stubbed.
class RecordingLauncher : public LauncherHost {
public:
    FlagHolder flag = FlagHolder::Nobody;
    // Both boxes ticked, so a case that changes nothing expects the readme and the calculator to
    // be opened.
    WorkerEnd end{.exitCode = finishedExitCode({true, true})};
    std::optional<std::string> startFailure;
    // False, not nothing: as the user the launcher never calls secureCom, and the log starts with
    // "take flag".
    std::optional<bool> elevated = false;
    bool comSecures = true;
    bool desktopAnswers = true;
    // Ends with the calculator's file name, so installFolderOf finds a folder; a path that does
    // not end so opens nothing.
    std::optional<std::string> calculator = kDestDir + "\\zolvan.exe";
    // In call order. runsElevated is not logged, so the log cannot tell where it was asked.
    std::vector<std::string> calls;

    FlagHolder takeFlag() override {
        calls.push_back("take flag");
        return flag;
    }
    void releaseFlag() override { calls.push_back("release flag"); }
    WorkerEnd runWorker() override {
        calls.push_back("run worker");
        // Set only for the "cannot start" case; the exception's text is what the launcher shows.
        if (startFailure) {
            throw std::runtime_error(*startFailure);
        }
        return end;
    }
    std::optional<bool> runsElevated() override { return elevated; }
    bool secureCom() override {
        calls.push_back("secure COM");
        return comSecures;
    }
    std::optional<std::string> installedCalculator() override {
        calls.push_back("read registry");
        return calculator;
    }
    void open(const std::string &path) override { calls.push_back("open " + path); }
    bool openFromDesktop(const std::vector<std::string> &paths) override {
        if (!desktopAnswers) {
            calls.push_back("no desktop shell");
            return false;
        }
        for (const std::string &path : paths) {
            calls.push_back("desktop opens " + path);
        }
        return true;
    }
    void show(const Message &message) override {
        // "<stop|information> [<caption>] <text>", with "-" for no caption, so one string holds
        // the icon, the caption and the text of a box.
        calls.push_back(std::string(message.notice == Notice::Stop ? "stop" : "information") +
                        " [" + std::string(message.caption.value_or("-")) + "] " + message.text);
    }

    // The calls after the flag was let go of.
    std::vector<std::string> afterRelease() const {
        // A launcher that never let go of the flag fails the test here and yields an empty list,
        // not a read past the log.
        const auto released = std::ranges::find(calls, "release flag");
        EXPECT_NE(released, calls.end()) << "the flag was never let go of";
        return {released == calls.end() ? calls.end() : released + 1, calls.end()};
    }
};

// Every end of the worker that is not its own: the flag is let go of, then
// one box says what happened; nothing is opened.
TEST(Launcher, AWorkerThatDidNotEndByItselfIsReportedOnceTheFlagIsLetGo) {
    // kWorkerEndedUnfinishedText as a Stop box with the program's title.
    const std::string unfinished =
        "stop [-] Программа установки завершилась, не закончив работу.\r\nЧтобы закончить "
        "установку и убрать то, что осталось от прерванной, запустите ее еще раз и установите "
        "ZOLVAN в ту же папку.";
    struct Case {
        const char *name;
        WorkerEnd end;
        std::optional<std::string> startFailure;
        std::vector<std::string> after;
    };
    // "failed, and said so" expects nothing after the release: the worker has shown its own box.
    // Exit code 0 is the launcher's normal end but not the worker's: 0 & ~3 = 0, not 0x5A00, so
    // finishedWith rejects it, as it does 1, 3 and 0xC0000005.
    const Case cases[] = {
        {"declined",
         {.declined = true},
         std::nullopt,
         {"information [-] Для установки программы нужны права администратора.\r\nУстановка "
          "отменена, на компьютере ничего не изменено."}},
        {"cannot start",
         {},
         "Не удалось запустить \"C:\\Setup\\InstallZOLVAN.exe\": Нет памяти.",
         {"stop [-] Не удалось запустить \"C:\\Setup\\InstallZOLVAN.exe\": Нет памяти."}},
        {"failed, and said so", {.exitCode = kWorkerFailed}, std::nullopt, {}},
        {"ended by Task Manager", {.exitCode = 1}, std::nullopt, {unfinished}},
        {"ended with 0 by force", {.exitCode = 0}, std::nullopt, {unfinished}},
        {"ended by abort()", {.exitCode = 3}, std::nullopt, {unfinished}},
        {"crashed", {.exitCode = 0xC0000005}, std::nullopt, {unfinished}},
    };
    for (const Case &c : cases) {
        RecordingLauncher host;
        host.end = c.end;
        host.startFailure = c.startFailure;
        // Every case here is a failure; none of them reads the registry or opens anything.
        EXPECT_EQ(runLauncher(host), kLauncherFailed) << c.name;
        EXPECT_EQ(host.afterRelease(), c.after) << c.name;
    }
}

// A flag held by a running setup gives the second copy's box, one taken
// otherwise says so; either way no worker is started.
TEST(Launcher, AFlagItDidNotGetEndsTheLauncherWithItsBox) {
    struct Case {
        FlagHolder holder;
        std::string box;
        std::uint32_t exitCode;
    };
    // Only a running setup ends this copy normally; a name taken by something else is a failure,
    // and its box quotes kLauncherFlag.
    const Case cases[] = {
        {FlagHolder::Setup, "stop [Setup] Уже запущена одна версия программы установки!",
         kLauncherEnded},
        {FlagHolder::Stranger,
         "stop [-] Программа установки не запущена: имя, по которому она узнает свою уже "
         "запущенную копию, занято другой программой:\r\n\"Local\\ZolvanSetup.Running\"\r\n"
         "Перезагрузите компьютер и запустите установку снова.",
         kLauncherFailed},
    };
    for (const Case &c : cases) {
        RecordingLauncher host;
        host.flag = c.holder;
        EXPECT_EQ(runLauncher(host), c.exitCode);
        // The whole log: as the user COM is not secured, and a flag this copy did not take is
        // never released, nor is a worker started.
        EXPECT_EQ(host.calls, (std::vector<std::string>{"take flag", c.box}));
    }
}

// The launcher opens only what "Finish" asked for, from the folder the
// worker recorded, after it let go of the flag: itself when it runs as the
// user, through the desktop shell when it is elevated, and never elevated.
TEST(Launcher, OpensWhatFinishAskedForNeverElevated) {
    const std::string d = kDestDir;
    const std::string both = "information [-] Установка закончена.\r\nПрограмма установки "
                             "запущена с правами администратора, поэтому не открывает выбранное "
                             "на последнем шаге: оно получило бы эти права. Откройте его сами:"
                             "\r\nRead Me: " +
                             d + "\\Readme.txt\r\nПрограмма: " + d + "\\zolvan.exe";
    struct Case {
        const char *name;
        std::uint32_t exitCode;
        std::optional<std::string> calculator;
        std::optional<bool> elevated;
        bool desktopAnswers;
        std::vector<std::string> after;
    };
    // "neither" is elevated with no desktop shell, yet shows no box: with nothing ticked the
    // launcher returns before asking the shell. "no value recorded" and "another program recorded"
    // stop once installFolderOf gives nothing. "left before Finish" stops before reading the
    // registry. "rights unknown" is taken for elevated through value_or(true).
    const Case cases[] = {
        {"both",
         finishedExitCode({true, true}),
         d + "\\zolvan.exe",
         false,
         true,
         {"read registry", "open " + d + "\\Readme.txt", "open " + d + "\\zolvan.exe"}},
        {"readme",
         finishedExitCode({true, false}),
         d + "\\zolvan.exe",
         false,
         true,
         {"read registry", "open " + d + "\\Readme.txt"}},
        {"calculator",
         finishedExitCode({false, true}),
         "D:\\Apps\\\\zolvan.exe",
         false,
         true,
         {"read registry", "open D:\\Apps\\\\zolvan.exe"}},
        {"neither", finishedExitCode({}), d + "\\zolvan.exe", true, false, {"read registry"}},
        {"no value recorded",
         finishedExitCode({true, true}),
         std::nullopt,
         false,
         true,
         {"read registry"}},
        {"another program recorded",
         finishedExitCode({true, true}),
         "C:\\Windows\\notepad.exe",
         false,
         true,
         {"read registry"}},
        {"left before Finish", kWorkerLeft, d + "\\zolvan.exe", false, true, {}},
        {"elevated: the desktop shell opens",
         finishedExitCode({true, true}),
         d + "\\zolvan.exe",
         true,
         true,
         {"read registry", "desktop opens " + d + "\\Readme.txt",
          "desktop opens " + d + "\\zolvan.exe"}},
        {"elevated, no desktop shell: where they are",
         finishedExitCode({true, true}),
         d + "\\zolvan.exe",
         true,
         false,
         {"read registry", "no desktop shell", both}},
        {"elevated, no desktop shell, calculator only",
         finishedExitCode({false, true}),
         d + "\\zolvan.exe",
         true,
         false,
         {"read registry", "no desktop shell",
          "information [-] Установка закончена.\r\nПрограмма установки запущена с правами "
          "администратора, поэтому не открывает выбранное на последнем шаге: оно получило бы "
          "эти права. Откройте его сами:\r\nПрограмма: " +
              d + "\\zolvan.exe"}},
        {"rights unknown: taken for elevated",
         finishedExitCode({true, true}),
         d + "\\zolvan.exe",
         std::nullopt,
         false,
         {"read registry", "no desktop shell", both}},
    };
    for (const Case &c : cases) {
        RecordingLauncher host;
        host.end = {.exitCode = c.exitCode};
        host.calculator = c.calculator;
        host.elevated = c.elevated;
        host.desktopAnswers = c.desktopAnswers;
        // Each case ends normally, whether things were opened, a box was shown or nothing
        // happened.
        EXPECT_EQ(runLauncher(host), kLauncherEnded) << c.name;
        EXPECT_EQ(host.afterRelease(), c.after) << c.name;
    }
}

// Elevated, or with rights it cannot tell, the launcher secures COM before
// anything else, the worker's start included, as COM takes it only then;
// without it, it asks the desktop shell for nothing and says where the
// files are. As the user it has nothing to secure and opens them itself.
TEST(Launcher, AnElevatedLauncherSecuresComFirstAndWithoutItOpensNothing) {
    const std::string d = kDestDir;
    const std::string notOpened =
        "information [-] Установка закончена.\r\nПрограмма установки запущена с правами "
        "администратора, поэтому не открывает выбранное на последнем шаге: оно получило бы эти "
        "права. Откройте его сами:\r\nRead Me: " +
        d + "\\Readme.txt\r\nПрограмма: " + d + "\\zolvan.exe";
    // What an elevated launcher, or one with unknown rights, logs before the openings; as the user
    // the first entry is dropped.
    const std::vector<std::string> start = {"secure COM", "take flag", "run worker",
                                            "release flag"};
    struct Case {
        const char *name;
        std::optional<bool> elevated;
        bool comSecures;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"elevated",
         true,
         true,
         {"read registry", "desktop opens " + d + "\\Readme.txt",
          "desktop opens " + d + "\\zolvan.exe"}},
        {"elevated, COM not secured", true, false, {"read registry", notOpened}},
        {"rights unknown, COM not secured", std::nullopt, false, {"read registry", notOpened}},
        {"as the user",
         false,
         false,
         {"read registry", "open " + d + "\\Readme.txt", "open " + d + "\\zolvan.exe"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLauncher host;
        host.elevated = c.elevated;
        host.comSecures = c.comSecures;
        EXPECT_EQ(runLauncher(host), kLauncherEnded);
        std::vector<std::string> expected =
            c.elevated == false ? std::vector<std::string>(start.begin() + 1, start.end()) : start;
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(host.calls, expected);
    }
}

TEST(Launcher, FinishIsToldByItsOwnExitCodesOnly) {
    // Round trip of all four combinations; {true, false} gives 0x5A00 | 0x1 = 0x5A01, and masking
    // ~3 gives back 0x5A00.
    for (const FinishOptions ticked : {FinishOptions{}, FinishOptions{true, false},
                                       FinishOptions{false, true}, FinishOptions{true, true}}) {
        const std::optional<FinishOptions> told = finishedWith(finishedExitCode(ticked));
        ASSERT_TRUE(told);
        EXPECT_EQ(told->readMe, ticked.readMe);
        EXPECT_EQ(told->runProgram, ticked.runProgram);
    }
    for (const std::uint32_t other :
         {0u, 1u, 2u, 3u, 259u, kWorkerLeft, kWorkerFailed, 0xC0000005u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(finishedWith(other)) << other;
    }
}

TEST(Launcher, TheWorkerIsStartedWithItsSwitchAlone) {
    EXPECT_TRUE(isWorkerCommandLine("/worker"));
    // Only spaces and tabs at either end are trimmed; the comparison is then exact and
    // case-sensitive, so "/WORKERS" and "/worker2" fail, and "x /worker" fails as the text before
    // the switch is kept.
    EXPECT_TRUE(isWorkerCommandLine(" /worker "));
    EXPECT_FALSE(isWorkerCommandLine(""));
    EXPECT_FALSE(isWorkerCommandLine("/worker2"));
    EXPECT_FALSE(isWorkerCommandLine("/WORKERS"));
    EXPECT_FALSE(isWorkerCommandLine("x /worker"));
}

} // namespace
} // namespace zolvan::installer
