#include "installer/core/launcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zolvan::installer {
namespace {

// Records every call; the worker's start is stubbed.
class RecordingLauncher : public LauncherHost {
public:
    bool another = false;
    WorkerEnd end;
    std::optional<std::string> startFailure;
    std::optional<std::string> calculator = "C:\\Program Files\\ZOLVAN\\zolvan.exe";
    std::vector<std::string> calls;

    bool anotherCopyRuns() override { return another; }
    WorkerEnd runWorker() override {
        calls.push_back("run worker");
        if (startFailure) {
            throw std::runtime_error(*startFailure);
        }
        return end;
    }
    std::optional<std::string> installedCalculator() override {
        calls.push_back("read registry");
        return calculator;
    }
    void open(const std::string &path) override { calls.push_back("open " + path); }
    void show(std::string_view text, std::optional<std::string_view> caption,
              Notice notice) override {
        calls.push_back(std::string(notice == Notice::Stop ? "stop" : "information") + " [" +
                        std::string(caption.value_or("-")) + "] " + std::string(text));
    }
};

TEST(Launcher, DecliningAdministratorRightsChangesNothingAndSaysSoPlainly) {
    RecordingLauncher host;
    host.end = {.declined = true};
    EXPECT_NE(runLauncher(host), 0u);
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "run worker",
                              "information [-] Для установки программы нужны права "
                              "администратора.\r\nУстановка отменена, на компьютере ничего не "
                              "изменено.",
                          }));
}

TEST(Launcher, AWorkerThatCannotStartIsReportedWithTheReason) {
    RecordingLauncher host;
    host.startFailure = "Не удалось запустить \"C:\\Setup\\InstallZOLVAN.exe\": Нет памяти.";
    EXPECT_NE(runLauncher(host), 0u);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"run worker", "stop [-] " + *host.startFailure}));
}

TEST(Launcher, ASecondCopyShowsOnlyTheSetupBox) {
    RecordingLauncher host;
    host.another = true;
    EXPECT_EQ(runLauncher(host), 0u);
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "stop [Setup] Уже запущена одна версия программы установки!"}));
}

// The launcher opens, as the user, only what "Finish" asked for, from the
// folder the worker recorded.
TEST(Launcher, OpensWhatFinishAskedForInTheRecordedFolder) {
    const std::string d = "C:\\Program Files\\ZOLVAN";
    struct Case {
        const char *name;
        std::uint32_t exitCode;
        std::optional<std::string> calculator;
        std::vector<std::string> opened;
        std::uint32_t launcherExit;
    };
    const Case cases[] = {
        {"both",
         finishedExitCode({true, true}),
         d + "\\zolvan.exe",
         {"open " + d + "\\Readme.txt", "open " + d + "\\zolvan.exe"},
         0},
        {"readme",
         finishedExitCode({true, false}),
         d + "\\zolvan.exe",
         {"open " + d + "\\Readme.txt"},
         0},
        {"calculator",
         finishedExitCode({false, true}),
         "D:\\Apps\\\\zolvan.exe",
         {"open D:\\Apps\\\\zolvan.exe"},
         0},
        {"neither", finishedExitCode({}), d + "\\zolvan.exe", {}, 0},
        {"no value recorded", finishedExitCode({true, true}), std::nullopt, {}, 0},
        {"another program recorded",
         finishedExitCode({true, true}),
         "C:\\Windows\\notepad.exe",
         {},
         0},
        {"left before Finish", kWorkerLeft, d + "\\zolvan.exe", {}, 0},
        {"failed", kWorkerFailed, d + "\\zolvan.exe", {}, 1},
        {"crashed", 0xC0000005, d + "\\zolvan.exe", {}, 0xC0000005},
    };
    for (const Case &c : cases) {
        RecordingLauncher host;
        host.end = {.exitCode = c.exitCode};
        host.calculator = c.calculator;
        EXPECT_EQ(runLauncher(host), c.launcherExit) << c.name;
        std::vector<std::string> opened;
        for (const std::string &call : host.calls) {
            if (call.starts_with("open ")) {
                opened.push_back(call);
            }
            EXPECT_FALSE(call.starts_with("stop") || call.starts_with("information"))
                << c.name << ": " << call;
        }
        EXPECT_EQ(opened, c.opened) << c.name;
    }
}

TEST(Launcher, FinishIsToldByItsOwnExitCodesOnly) {
    for (const FinishOptions ticked : {FinishOptions{}, FinishOptions{true, false},
                                       FinishOptions{false, true}, FinishOptions{true, true}}) {
        const std::optional<FinishOptions> told = finishedWith(finishedExitCode(ticked));
        ASSERT_TRUE(told);
        EXPECT_EQ(told->readMe, ticked.readMe);
        EXPECT_EQ(told->runProgram, ticked.runProgram);
    }
    for (const std::uint32_t other : {0u, 1u, 2u, 3u, 259u, 0xC0000005u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(finishedWith(other)) << other;
    }
}

TEST(Launcher, TheWorkerIsStartedWithItsSwitchAlone) {
    EXPECT_TRUE(isWorkerCommandLine("/worker"));
    EXPECT_TRUE(isWorkerCommandLine(" /worker "));
    EXPECT_FALSE(isWorkerCommandLine(""));
    EXPECT_FALSE(isWorkerCommandLine("/worker2"));
    EXPECT_FALSE(isWorkerCommandLine("/WORKERS"));
    EXPECT_FALSE(isWorkerCommandLine("x /worker"));
}

} // namespace
} // namespace zolvan::installer
