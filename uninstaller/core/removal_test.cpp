#include "uninstaller/core/removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>

namespace zolvan::uninstaller {
namespace {

const RemovalContext kContext{"C:\\Program Files\\ZOLVAN", "C:\\windows\\system32",
                              "C:\\windows\\Temp\\"};
const std::string kToolkitQuestion = "другие приложения могут использовать библиотеку "
                                     "VB5StKit.dll\r\n    Удалить библиотеку VB5StKit.dll из "
                                     "системной папки?";

// Records every call as one text, so whole runs compare as tables.
class RecordingHost : public RemovalHost {
public:
    std::deque<bool> answers;
    bool libraryPresent = true;
    std::optional<std::string> beginFailure;
    std::optional<std::string> finishFailure;
    std::optional<std::string> unspellable;
    std::map<std::string, FileRemoval> staying; // files that cannot be deleted
    std::optional<std::string> entry = "C:\\Program Files\\ZOLVAN\\";
    std::set<std::string> sameAsInstallDir = {"C:\\Program Files\\ZOLVAN\\"};

    std::vector<std::string> calls;
    std::vector<std::string> finishedLines;

    FileRemoval deleteFile(const std::string &path) override {
        calls.push_back("delete " + path);
        const auto found = staying.find(path);
        return found == staying.end() ? FileRemoval{} : found->second;
    }
    std::optional<std::string> entryFolder() override { return entry; }
    bool sameFolder(const std::string &a, const std::string &b) override {
        return b == kContext.installDir && sameAsInstallDir.contains(a);
    }
    void abandonScript() override { calls.push_back("abandon"); }
    bool removeShortcut(const std::string &folder, const std::string &name) override {
        calls.push_back("shortcut [" + folder + "] " + name);
        return libraryPresent;
    }
    void deleteKey(const std::string &subKey) override { calls.push_back("key " + subKey); }
    bool ask(const std::string &text, const std::string &caption) override {
        const bool ok = answers.front();
        answers.pop_front();
        calls.push_back("ask [" + caption + "] " + text + (ok ? " -> OK" : " -> Cancel"));
        return ok;
    }
    void log(const std::string &line) override { calls.push_back("log " + line); }
    void resetProgress() override { calls.push_back("reset"); }
    void stepProgress() override { calls.push_back("step"); }
    void showError(const std::string &text) override { calls.push_back("error " + text); }
    std::optional<std::string> spellPath(const std::string &path) override {
        if (path == unspellable) {
            return std::nullopt;
        }
        return path;
    }
    std::string beginScript(const std::string &parentDir,
                            const std::vector<std::string> &headLines) override {
        std::string call = "begin [" + parentDir + "]";
        for (const std::string &line : headLines) {
            call += " | " + line;
        }
        calls.push_back(call);
        if (beginFailure) {
            throw std::runtime_error(*beginFailure);
        }
        return "zolvan-1f2e";
    }
    void finishScript(const std::vector<std::string> &lines) override {
        calls.push_back("finish");
        finishedLines = lines;
        if (finishFailure) {
            throw std::runtime_error(*finishFailure);
        }
    }
    void startScript(const ScriptCommand &command) override {
        calls.push_back("start " + command.commandLine);
    }

    std::vector<std::string> callsStartingWith(const std::string &prefix) const {
        std::vector<std::string> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&](const std::string &call) { return call.starts_with(prefix); });
        return found;
    }
};

const std::string kBegin = "begin [C:\\windows\\Temp\\] | @echo off | setlocal EnableExtensions "
                           "DisableDelayedExpansion | cd /d \"C:\\windows\\system32\"";
const std::string kStart = "start \"C:\\windows\\system32\\cmd.exe\" /d /v:off /s /c "
                           "\"\"C:\\windows\\Temp\\zolvan-1f2e\\delprog.bat\"\"";

// Every call up to the questions, when nothing fails: the script is made
// before anything is removed.
const std::vector<std::string> kUpToQuestions = {
    kBegin,
    "reset",
    "step",
    "log Удаление файлов: ",
    "delete C:\\Program Files\\ZOLVAN\\zolvan.exe",
    "step",
    "log      - zolvan.exe",
    "delete C:\\Program Files\\ZOLVAN\\Help.chm",
    "step",
    "log      - Help.chm",
    "delete C:\\Program Files\\ZOLVAN\\License.txt",
    "step",
    "log      - License.txt",
    "delete C:\\Program Files\\ZOLVAN\\Readme.txt",
    "step",
    "log      - Readme.txt",
    // The setup's own temporary and set-aside files, quietly.
    "delete C:\\Program Files\\ZOLVAN\\zolvan.exe.zolvan-new",
    "delete C:\\Program Files\\ZOLVAN\\zolvan.exe.zolvan-old",
    "delete C:\\Program Files\\ZOLVAN\\Help.chm.zolvan-new",
    "delete C:\\Program Files\\ZOLVAN\\Help.chm.zolvan-old",
    "delete C:\\Program Files\\ZOLVAN\\Readme.txt.zolvan-new",
    "delete C:\\Program Files\\ZOLVAN\\Readme.txt.zolvan-old",
    "delete C:\\Program Files\\ZOLVAN\\License.txt.zolvan-new",
    "delete C:\\Program Files\\ZOLVAN\\License.txt.zolvan-old",
    "delete C:\\Program Files\\ZOLVAN\\UninstallZOLVAN.exe.zolvan-new",
    "delete C:\\Program Files\\ZOLVAN\\UninstallZOLVAN.exe.zolvan-old",
    "step",
    "log Удаление ярлыков: ",
    "shortcut [..\\..\\Desktop] Shortcut to ZOLVAN",
    "shortcut [..\\..\\Рабочий стол] Shortcut to ZOLVAN",
    "step",
    "shortcut [] Shortcut to ZOLVAN",
    "step",
    "shortcut [\\Startup] Shortcut to ZOLVAN",
    "step",
    "log Удаление ключей: ",
    "step",
    "key Software\\Microsoft\\Windows\\CurrentVersion\\ZOLVAN",
    "step",
    "key Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOLVAN",
    "step",
    "log Удаление программы",
    "step",
};

std::vector<std::string> concat(std::vector<std::string> head,
                                const std::vector<std::string> &tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class RemovalAnswers : public testing::TestWithParam<bool> {};

TEST_P(RemovalAnswers, MakesEveryCallInOrderAndHandsTheAnswerToTheScript) {
    const bool toolkit = GetParam();
    RecordingHost host;
    host.answers = {toolkit};
    runRemoval(kContext, host);

    const auto answer = [](bool ok) { return ok ? std::string(" -> OK") : " -> Cancel"; };
    EXPECT_EQ(host.calls, concat(kUpToQuestions, {
                                                     "ask [Удаление библиотек] " +
                                                         kToolkitQuestion + answer(toolkit),
                                                     "finish",
                                                     "log Удаление библиотек",
                                                     "step",
                                                     kStart,
                                                 }));
    EXPECT_EQ(host.callsStartingWith("step").size(), 14u);
    EXPECT_EQ(host.callsStartingWith("log").size(), 9u);

    ScriptInputs inputs{{"C:\\Program Files\\ZOLVAN", "C:\\windows\\system32", "C:\\windows\\Temp"},
                        "zolvan-1f2e"};
    inputs.removeToolkit = toolkit;
    std::vector<std::string> expected = removalScriptLines(inputs);
    expected.erase(expected.begin(), expected.begin() + 3); // the head came with the folder
    EXPECT_EQ(host.finishedLines, expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, RemovalAnswers, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Ok" : "Cancel");
                         });

TEST(Removal, WithoutTheShortcutLibraryLogsItAndGoesOn) {
    RecordingHost host;
    host.libraryPresent = false;
    host.answers = {false};
    runRemoval(kContext, host);

    const std::vector<std::string> shortcutStage(host.calls.begin() + 27, host.calls.begin() + 34);
    EXPECT_EQ(shortcutStage, (std::vector<std::string>{
                                 "log Удаление ярлыков: ",
                                 "shortcut [..\\..\\Desktop] Shortcut to ZOLVAN",
                                 "log      - ярлыки не удалены: нет библиотеки VB5StKit.dll",
                                 "step",
                                 "step",
                                 "step",
                                 "log Удаление ключей: ",
                             }));
    EXPECT_EQ(host.callsStartingWith("shortcut").size(), 1u);
    EXPECT_EQ(host.callsStartingWith("step").size(), 14u);
    EXPECT_EQ(host.callsStartingWith("log").size(), 10u);
    EXPECT_EQ(host.callsStartingWith("key").size(), 2u);
    EXPECT_EQ(host.callsStartingWith("ask").size(), 1u);
    EXPECT_EQ(host.calls.back(), kStart);
}

// A script that cannot be prepared stops the removal before anything is
// removed; one that cannot be finished is not started.
TEST(Removal, AScriptThatCannotBeMadeIsReportedAndEndsTheRemoval) {
    struct Case {
        const char *name;
        std::function<void(RecordingHost &)> arrange;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"folder not created",
         [](RecordingHost &host) { host.beginFailure = "Отказано в доступе."; },
         {kBegin, "error Не удалось создать сценарий удаления \"delprog.bat\" в папке\r\n"
                  "C:\\windows\\Temp\\\r\nОтказано в доступе.\r\nНичего не удалено."}},
        {"path with no spelling",
         [](RecordingHost &host) { host.unspellable = "C:\\Program Files\\ZOLVAN"; },
         {"error Путь нельзя записать в сценарий удаления:\r\nC:\\Program Files\\ZOLVAN\r\nВ "
          "кодовой странице консоли нет его букв, а короткого имени у него нет.\r\nНичего не "
          "удалено."}},
        {"rest not written", [](RecordingHost &host) { host.finishFailure = "Диск переполнен."; },
         concat(kUpToQuestions,
                {"ask [Удаление библиотек] " + kToolkitQuestion + " -> OK", "finish",
                 "error Не удалось записать сценарий удаления\r\n"
                 "C:\\windows\\Temp\\zolvan-1f2e\\delprog.bat\r\nДиск переполнен."})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        host.answers = {true};
        c.arrange(host);
        runRemoval(kContext, host);
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST(Removal, DeletesTheFilesOfADriveRootWithOneSeparator) {
    RecordingHost host;
    host.answers = {false};
    runRemoval({"C:", "C:\\windows\\system32", "C:\\windows\\Temp\\"}, host);
    const std::vector<std::string> deleted = host.callsStartingWith("delete");
    EXPECT_EQ(std::vector<std::string>(deleted.begin(), deleted.begin() + 5),
              (std::vector<std::string>{"delete C:\\zolvan.exe", "delete C:\\Help.chm",
                                        "delete C:\\License.txt", "delete C:\\Readme.txt",
                                        "delete C:\\zolvan.exe.zolvan-new"}));
}

// While a program file stays, nothing else goes: the shortcuts, the keys,
// the library and the uninstaller stay for a later run, and the box says
// which files stayed and why.
TEST(Removal, FilesThatStayStopTheRemovalAndSayWhy) {
    using Result = FileRemoval::Result;
    const std::string d = "C:\\Program Files\\ZOLVAN\\";
    struct Case {
        const char *name;
        std::map<std::string, FileRemoval> staying;
        std::vector<std::string> fileLines;
        std::string box;
    };
    const Case cases[] = {
        {"the program runs",
         {{d + "zolvan.exe", {Result::InUse, {}}}},
         {"log      - zolvan.exe не удален:", "log        Закройте программу и повторите удаление",
          "log      - Help.chm", "log      - License.txt", "log      - Readme.txt"},
         "zolvan.exe: Закройте программу и повторите удаление"},
        {"refused, and a replaced program still running",
         {{d + "License.txt", {Result::Refused, "Отказано в доступе."}},
          {d + "zolvan.exe.zolvan-old", {Result::InUse, {}}}},
         {"log      - zolvan.exe", "log      - Help.chm",
          "log      - License.txt не удален:", "log        Отказано в доступе.",
          "log      - Readme.txt", "log      - zolvan.exe.zolvan-old не удален:",
          "log        Закройте программу и повторите удаление"},
         "License.txt: Отказано в доступе.\r\nzolvan.exe.zolvan-old: Закройте программу и "
         "повторите удаление"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        host.staying = c.staying;
        runRemoval(kContext, host);
        std::vector<std::string> logged = host.callsStartingWith("log");
        EXPECT_EQ(logged, concat({"log Удаление файлов: "}, c.fileLines));
        EXPECT_EQ(host.calls.back(),
                  "error Удалены не все файлы программы:\r\n" + c.box +
                      "\r\n\r\nЯрлыки, записи в реестре и программа удаления оставлены, чтобы "
                      "удаление можно было повторить.");
        EXPECT_EQ(host.callsStartingWith("abandon").size(), 1u);
        for (const char *kind : {"shortcut", "key", "ask", "finish", "start"}) {
            EXPECT_EQ(host.callsStartingWith(kind), std::vector<std::string>{}) << kind;
        }
    }
}

// The entry names another folder: its shortcuts, keys and library belong to
// that installation; this folder's files and uninstaller still go.
TEST(Removal, AnotherInstallationsEntryShortcutsAndLibraryAreLeftAlone) {
    RecordingHost host;
    host.entry = "D:\\Apps\\ZOLVAN";
    runRemoval(kContext, host);
    const std::string left = "log      - оставлены: они относятся к программе в папке "
                             "\"D:\\Apps\\ZOLVAN\"";
    EXPECT_EQ(host.callsStartingWith("log"),
              (std::vector<std::string>{"log Удаление файлов: ", "log      - zolvan.exe",
                                        "log      - Help.chm", "log      - License.txt",
                                        "log      - Readme.txt", "log Удаление ярлыков: ", left,
                                        "log Удаление ключей: ", left, "log Удаление программы",
                                        "log Удаление библиотек"}));
    for (const char *kind : {"shortcut", "key", "ask"}) {
        EXPECT_EQ(host.callsStartingWith(kind), std::vector<std::string>{}) << kind;
    }
    EXPECT_EQ(host.callsStartingWith("step").size(), 14u);
    EXPECT_EQ(host.calls.back(), kStart);
    EXPECT_EQ(std::ranges::count(host.finishedLines, "del \"C:\\windows\\system32\\VB5StKit.dll\""),
              0);
}

// Without an entry, or with one naming this folder however spelled, the
// installation is this one.
TEST(Removal, AnEntryOfThisFolderOrNoneIsThisInstallations) {
    for (const std::optional<std::string> &entry :
         {std::optional<std::string>(), std::optional<std::string>("c:\\program files\\zolvan")}) {
        RecordingHost host;
        host.entry = entry;
        host.sameAsInstallDir.insert("c:\\program files\\zolvan");
        host.answers = {true};
        runRemoval(kContext, host);
        EXPECT_EQ(host.callsStartingWith("key").size(), 2u);
        EXPECT_EQ(host.callsStartingWith("shortcut").size(), 4u);
        EXPECT_EQ(host.callsStartingWith("ask").size(), 1u);
    }
}

} // namespace
} // namespace zolvan::uninstaller
