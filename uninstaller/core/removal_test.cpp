/*
 * Drives Removal::run against RecordingHost, an in-memory installation that records each host call
 * as one line of text, and compares whole call sequences. A normal run holds the entry's folder,
 * claims every program file and setup leftover, begins the script, removes files, shortcuts and
 * the program key with progress and log lines, asks about the library, finishes and starts the
 * script, and deletes the uninstall entry last. Failures are arranged by setting host fields
 * before the run. Each test then checks which calls were made and what remains in present.
 */
#include "uninstaller/core/removal.h"

#include "setup/folder_trust.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace zolvan::uninstaller {
namespace {

// The install folder without a trailing separator; entryFolder gives it back with one, so the two
// match only through sameFolder.
const std::string kDir = "C:\\Program Files\\ZOLVAN";
// The temporary folder keeps its trailing separator; it reaches beginScript as given, yet kStart
// shows a single separator before the script folder's name.
const RemovalContext kContext{kDir, "C:\\windows\\system32", "C:\\windows\\Temp\\"};
const std::string kLibrary = "C:\\windows\\system32\\VB5StKit.dll";
// The question and its caption in kAsk must match what Removal asks exactly, since calls compare
// as whole strings.
const std::string kToolkitQuestion = "другие приложения могут использовать библиотеку "
                                     "VB5StKit.dll\r\n    Удалить библиотеку VB5StKit.dll из "
                                     "системной папки?";
const std::string kDesktopLink = "C:\\Users\\Public\\Desktop\\Shortcut to ZOLVAN.lnk";
const std::string kProgramsLink =
    "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Shortcut to ZOLVAN.lnk";
const std::string kStartupLink =
    "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\Shortcut to ZOLVAN.lnk";
const std::string kProgramKey = "Software\\Microsoft\\Windows\\CurrentVersion\\ZOLVAN";
const std::string kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOLVAN";

// An installation as the installer leaves it: its files, shortcuts, keys and
// library, changed by what the removal does to them. Records every call
// that acts as one text, so whole runs compare as tables.
class RecordingHost : public RemovalHost {
public:
    // Every path currently in the installation. Deletes and the library's shortcut removal erase
    // from it, so a test can compare it before and after a run to show that nothing went.
    std::set<std::string> present = {kDir + "\\zolvan.exe",
                                     kDir + "\\Help.chm",
                                     kDir + "\\License.txt",
                                     kDir + "\\Readme.txt",
                                     kDir + "\\UninstallZOLVAN.exe",
                                     kDesktopLink,
                                     kProgramsLink,
                                     kStartupLink,
                                     kLibrary};
    // The program key and the uninstall entry; without the entry, entryFolder reports no
    // installation.
    std::set<std::string> keys = {kProgramKey, kUninstallKey};
    // Looked up before presence, so a staying path gives its result even if it is not in present.
    std::map<std::string, FileResult> staying;       // files that cannot be claimed
    std::map<std::string, FileResult> failingDelete; // files that cannot be deleted
    bool libraryOurs = true;
    std::set<std::string> leftByLibrary; // shortcut files the library does not remove
    std::optional<std::string> refusal;  // why the folder is refused
    std::optional<std::string> otherEntry;
    // Each question takes the next answer in order, so a test must supply one for every question
    // its runs ask.
    std::deque<bool> answers;
    std::optional<std::string> beginFailure;
    std::optional<std::string> finishFailure;
    std::optional<std::string> startFailure;
    // The one path spellPath cannot spell; left unset, every path spells as itself.
    std::optional<std::string> unspellable;

    std::vector<std::string> calls;
    std::vector<std::string> finishedLines;

    // With no uninstall key there is no entry; otherwise it returns otherEntry if set, else kDir
    // with a trailing separator.
    std::optional<std::string> entryFolder() override {
        if (!keys.contains(kUninstallKey)) {
            return std::nullopt;
        }
        return otherEntry ? otherEntry : std::optional<std::string>(kDir + "\\");
    }
    // Drops at most one trailing separator from each side and compares exactly, case included:
    // "C:\Program Files\ZOLVAN\" equals kDir.
    bool sameFolder(const std::string &a, const std::string &b) override {
        const auto plain = [](std::string path) {
            if (path.ends_with('\\')) {
                path.pop_back();
            }
            return path;
        };
        return plain(a) == plain(b);
    }
    void holdFolder(const std::string &folder) override {
        // Recorded before refusing, so a refused folder still shows its hold call; the refusal is
        // thrown as setup::folderRefused's result.
        calls.push_back("hold " + folder);
        if (refusal) {
            throw setup::folderRefused(folder, *refusal);
        }
    }
    // An arranged result comes first, then Missing for an absent path; otherwise the path is
    // remembered as claimed and a default FileResult is returned.
    FileResult claimFile(const std::string &path) override {
        calls.push_back("claim " + path);
        if (const auto found = staying.find(path); found != staying.end()) {
            return found->second;
        }
        if (!present.contains(path)) {
            return {FileResult::Kind::Missing, {}};
        }
        claimed.insert(path);
        return {};
    }
    FileResult deleteClaimed(const std::string &path) override {
        calls.push_back("delete claimed " + path);
        // Deleting a path that was never claimed fails the test, which shows Removal deletes only
        // what it claimed; the claim is used up either way.
        EXPECT_TRUE(claimed.contains(path)) << path << " was not claimed";
        claimed.erase(path);
        return deleteNow(path);
    }
    void releaseClaims() override {
        calls.push_back("release");
        claimed.clear();
    }
    FileResult deleteFile(const std::string &path) override {
        calls.push_back("delete " + path);
        return deleteNow(path);
    }
    bool exists(const std::string &path) override { return present.contains(path); }
    // Lists the names directly inside kDir, skipping anything deeper, whatever folder is held. A
    // drive-root run therefore sees no entries.
    std::vector<std::string> heldFolderEntries() override {
        std::vector<std::string> names;
        for (const std::string &path : present) {
            if (path.starts_with(kDir + "\\") &&
                path.find('\\', kDir.size() + 1) == std::string::npos) {
                names.push_back(path.substr(kDir.size() + 1));
            }
        }
        return names;
    }
    // The empty folder maps to the programs menu and "\Startup" to startup; every other folder,
    // including both desktop forms, maps to the single desktop file.
    std::string shortcutFile(const setup::ShortcutRemoval &place) override {
        if (place.folder == "") {
            return kProgramsLink;
        }
        return place.folder == "\\Startup" ? kStartupLink : kDesktopLink;
    }
    // Declines, removing nothing, when the library is another build's or is gone. Otherwise it
    // removes the mapped file unless leftByLibrary lists it, and reports success either way.
    bool removeShortcut(const std::string &folder, const std::string &name) override {
        calls.push_back("shortcut [" + folder + "] " + name);
        if (!libraryOurs || !present.contains(kLibrary)) {
            return false;
        }
        const std::string file = shortcutFile({folder, name});
        if (!leftByLibrary.contains(file)) {
            present.erase(file);
        }
        return true;
    }
    bool keyExists(const std::string &subKey) override { return keys.contains(subKey); }
    void deleteKey(const std::string &subKey) override {
        calls.push_back("key " + subKey);
        keys.erase(subKey);
    }
    bool ask(const std::string &text, const std::string &caption) override {
        const bool ok = answers.front();
        answers.pop_front();
        // One record holds the caption, the text and the answer given, so answered() can rebuild
        // it.
        calls.push_back("ask [" + caption + "] " + text + (ok ? " -> OK" : " -> Cancel"));
        return ok;
    }
    void log(const std::string &line) override { calls.push_back("log " + line); }
    void resetProgress() override { calls.push_back("reset"); }
    void stepProgress() override { calls.push_back("step"); }
    void showError(const std::string &text) override { calls.push_back("error " + text); }
    void showInformation(const std::string &text) override {
        calls.push_back("information " + text);
    }
    std::optional<std::string> spellPath(const std::string &path) override {
        // Compares against an optional, so with unspellable unset no path ever matches.
        if (path == unspellable) {
            return std::nullopt;
        }
        return path;
    }
    // Records the parent folder and the head lines on one line and returns a fixed folder name,
    // which then appears in the script path of kStart.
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
        // The lines are kept even when writing is then made to fail, so startScript and the tests
        // see exactly what was handed over.
        finishedLines = lines;
        if (finishFailure) {
            throw std::runtime_error(*finishFailure);
        }
    }
    // The script deletes the library at once when told to.
    void startScript(const ScriptCommand &command) override {
        calls.push_back("start " + command.commandLine);
        if (startFailure) {
            throw std::runtime_error(*startFailure);
        }
        // The library goes only if the finished lines hold its exact del line, so a declined
        // question leaves it in place for a later run to ask about again.
        if (std::ranges::count(finishedLines, "del \"" + kLibrary + "\"") > 0) {
            present.erase(kLibrary);
        }
    }
    void abandonScript() override { calls.push_back("abandon"); }

    // Keeps the calls' order, so a filtered list can be compared as a sequence.
    std::vector<std::string> callsStartingWith(const std::string &prefix) const {
        std::vector<std::string> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&](const std::string &call) { return call.starts_with(prefix); });
        return found;
    }

private:
    // Arranged failures come first and leave present unchanged; a path not present reports
    // Missing.
    FileResult deleteNow(const std::string &path) {
        if (const auto found = failingDelete.find(path); found != failingDelete.end()) {
            return found->second;
        }
        if (present.erase(path) == 0) {
            return {FileResult::Kind::Missing, {}};
        }
        return {};
    }

    // Paths claimed and not yet deleted or released.
    std::set<std::string> claimed;
};

// The head lines travel with beginScript, which is why the finished lines hold only the rest of
// the script.
const std::string kBegin = "begin [C:\\windows\\Temp\\] | @echo off | setlocal EnableExtensions "
                           "DisableDelayedExpansion | cd /d \"C:\\windows\\system32\"";
// The script path joins the temporary folder, which already ends in a separator, the folder name
// from beginScript, and delprog.bat.
const std::string kStart = "start \"C:\\windows\\system32\\cmd.exe\" /d /v:off /s /c "
                           "\"\"C:\\windows\\Temp\\zolvan-1f2e\\delprog.bat\"\"";
const std::string kAsk = "ask [Удаление библиотек] " + kToolkitQuestion;

// The folder held, then every program file claimed, the setup's own
// temporary and set-aside files too.
std::vector<std::string> holdAndClaims(const std::string &dir = kDir) {
    // A drive root "C:" is held as "C:\", while its files get one separator, as in
    // "C:\zolvan.exe". The uninstaller is not among the four program files, only its leftover
    // forms, giving 1 + 4 + 10 = 15 calls.
    std::vector<std::string> calls = {"hold " + (dir == "C:" ? std::string("C:\\") : dir)};
    for (const char *name : {"zolvan.exe", "Help.chm", "License.txt", "Readme.txt"}) {
        calls.push_back("claim " + dir + "\\" + name);
    }
    for (const char *name :
         {"zolvan.exe", "Help.chm", "Readme.txt", "License.txt", "UninstallZOLVAN.exe"}) {
        for (const char *suffix : {".zolvan-new", ".zolvan-old"}) {
            calls.push_back("claim " + dir + "\\" + name + suffix);
        }
    }
    return calls;
}

std::vector<std::string> concat(std::vector<std::string> head,
                                const std::vector<std::string> &tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Every call of a whole first run up to the question: the script is made
// once the files are claimed and before anything is removed.
const std::vector<std::string> kUpToQuestion =
    concat(holdAndClaims(), {
                                kBegin,
                                "reset",
                                "step",
                                "log Удаление файлов: ",
                                "delete claimed " + kDir + "\\zolvan.exe",
                                "step",
                                "log      - zolvan.exe",
                                "delete claimed " + kDir + "\\Help.chm",
                                "step",
                                "log      - Help.chm",
                                "delete claimed " + kDir + "\\License.txt",
                                "step",
                                "log      - License.txt",
                                "delete claimed " + kDir + "\\Readme.txt",
                                "step",
                                "log      - Readme.txt",
                                "step",
                                "log Удаление ярлыков: ",
                                // Both desktop names make one file.
                                "shortcut [..\\..\\Desktop] Shortcut to ZOLVAN",
                                "step",
                                "shortcut [] Shortcut to ZOLVAN",
                                "step",
                                "shortcut [\\Startup] Shortcut to ZOLVAN",
                                "step",
                                "log Удаление ключей: ",
                                "step",
                                "key " + kProgramKey,
                                "step",
                                "step",
                                "log Удаление программы",
                                "step",
                            });

std::string answered(bool ok) {
    // The question's record line carrying the given answer, as ask writes it.
    return kAsk + (ok ? " -> OK" : " -> Cancel");
}

class RemovalAnswers : public testing::TestWithParam<bool> {};

TEST_P(RemovalAnswers, MakesEveryCallInOrderAndHandsTheAnswerToTheScript) {
    // The parameter is both the user's answer and the expected removeToolkit.
    const bool toolkit = GetParam();
    RecordingHost host;
    host.answers = {toolkit};
    Removal(kContext).run(host);

    // The uninstall entry is deleted only after the script has started, so a run that fails before
    // that leaves the entry for a retry.
    EXPECT_EQ(host.calls, concat(kUpToQuestion, {answered(toolkit), "finish",
                                                 "log Удаление библиотек", "step", kStart,
                                                 // The entry goes once the script runs.
                                                 "key " + kUninstallKey}));
    // 14 steps: one before the files heading, one per file (four), one before the shortcuts
    // heading, one per shortcut (three), four from the keys heading through the program heading,
    // and one for the libraries.
    EXPECT_EQ(host.callsStartingWith("step").size(), 14u);
    // 9 log lines: the files heading and one line per file, plus one heading each for shortcuts,
    // keys, the program and the libraries.
    EXPECT_EQ(host.callsStartingWith("log").size(), 9u);

    ScriptInputs inputs{{kDir, "C:\\windows\\system32", "C:\\windows\\Temp"}, "zolvan-1f2e"};
    inputs.removeToolkit = toolkit;
    std::vector<std::string> expected = removalScriptLines(inputs);
    // The expected lines are built from the same inputs, but with the temporary folder's trailing
    // separator dropped.
    expected.erase(expected.begin(), expected.begin() + 3); // the head came with the folder
    EXPECT_EQ(host.finishedLines, expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, RemovalAnswers, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             // Names the two instances after the answer given.
                             return std::string(info.param ? "Ok" : "Cancel");
                         });

// A host arranged one way, and the calls a removal makes on it.
struct ArrangedCase {
    const char *name;
    std::function<void(RecordingHost &)> arrange;
    std::vector<std::string> calls;
};

// The shortcut stage alone: a library other than this release's, or none,
// is never called again after it declines, and every shortcut file there
// goes by its path; one the library leaves goes by its path too; one that
// stays is named with why; one already gone is not touched or named. The
// library is asked about only while it is there.
TEST(Removal, ShortcutsGoByTheLibraryOrByTheirPaths) {
    // Keeps only the calls strictly between the shortcuts heading and the keys heading.
    const auto stage = [](const RecordingHost &host) {
        const auto from = std::ranges::find(host.calls, "log Удаление ярлыков: ");
        const auto to = std::ranges::find(host.calls, "log Удаление ключей: ");
        return std::vector<std::string>(from + 1, to);
    };
    const std::vector<ArrangedCase> cases = {
        {"another build's library",
         [](RecordingHost &host) { host.libraryOurs = false; },
         {"shortcut [..\\..\\Desktop] Shortcut to ZOLVAN", "delete " + kDesktopLink, "step",
          "delete " + kProgramsLink, "step", "delete " + kStartupLink, "step"}},
        {"no library",
         [](RecordingHost &host) { host.present.erase(kLibrary); },
         {"shortcut [..\\..\\Desktop] Shortcut to ZOLVAN", "delete " + kDesktopLink, "step",
          "delete " + kProgramsLink, "step", "delete " + kStartupLink, "step"}},
        {"a shortcut the library leaves",
         [](RecordingHost &host) { host.leftByLibrary = {kProgramsLink}; },
         {"shortcut [..\\..\\Desktop] Shortcut to ZOLVAN", "step", "shortcut [] Shortcut to ZOLVAN",
          "delete " + kProgramsLink, "step", "shortcut [\\Startup] Shortcut to ZOLVAN", "step"}},
        {"a shortcut that stays, another gone already",
         [](RecordingHost &host) {
             // With the desktop file already gone, no call is made for it. The library is first
             // tried on the programs menu shortcut, and after it declines the rest go by path. The
             // refused startup file is logged with the system's reason.
             host.libraryOurs = false;
             host.present.erase(kDesktopLink);
             host.failingDelete[kStartupLink] = {FileResult::Kind::Refused, "Отказано в доступе."};
         },
         {"step", "shortcut [] Shortcut to ZOLVAN", "delete " + kProgramsLink, "step",
          "delete " + kStartupLink, "log      - ярлык \"" + kStartupLink + "\" не удален:",
          "log        Отказано в доступе.", "step"}},
    };
    for (const ArrangedCase &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        // One answer is enough, since a single run asks at most once.
        host.answers = {false};
        c.arrange(host);
        // Counted before the run, since the question is asked only when the library is there.
        const std::size_t questions = host.present.contains(kLibrary) ? 1 : 0;
        Removal(kContext).run(host);
        EXPECT_EQ(stage(host), c.calls);
        EXPECT_EQ(host.callsStartingWith("ask").size(), questions);
        // Shortcut trouble never stops the run: the uninstall entry is still deleted last.
        EXPECT_EQ(host.calls.back(), "key " + kUninstallKey);
        EXPECT_FALSE(host.present.contains(kProgramsLink));
    }
}

// Nothing is removed, and the box says why, unless the entry names the
// uninstaller's own folder and that folder is trusted as a program folder.
TEST(Removal, NothingIsRemovedOutsideTheEntrysTrustedFolder) {
    // With no entry the run stops before any hold. A refused folder, or an entry naming another
    // folder, stops it right after the hold.
    const std::vector<ArrangedCase> cases = {
        {"no entry",
         [](RecordingHost &host) { host.keys.erase(kUninstallKey); },
         {"error В реестре нет записи об установке ZOLVAN. Программа удаления удаляет только "
          "установку, которую называет эта запись.\r\nНичего не удалено."}},
        {"a folder others may change",
         [](RecordingHost &host) {
             host.refusal = "ее может изменить Пользователи, а не только администраторы";
         },
         {"hold " + kDir, "error Программа удаления не тронет папку \"" + kDir +
                              "\": ее может изменить Пользователи, а не только администраторы."
                              "\r\nНичего не удалено."}},
        {"another folder's entry",
         [](RecordingHost &host) { host.otherEntry = "D:\\Apps\\ZOLVAN"; },
         {"hold " + kDir, "error ZOLVAN установлена в папку \"D:\\Apps\\ZOLVAN\", а эта программа "
                          "удаления запущена из папки \"" +
                              kDir +
                              "\". Удалить установку может только программа удаления из ее "
                              "папки.\r\nНичего не удалено."}},
    };
    for (const ArrangedCase &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        c.arrange(host);
        // A refused run must leave every file where it was.
        const std::set<std::string> before = host.present;
        Removal removal(kContext);
        removal.run(host);
        EXPECT_EQ(host.calls, c.calls);
        // A second click is judged again.
        removal.run(host);
        EXPECT_EQ(host.calls, concat(c.calls, c.calls));
        EXPECT_EQ(host.present, before);
    }
}

// A script that cannot be prepared stops the removal before anything is
// removed; one that cannot be finished or started is reported.
TEST(Removal, AScriptThatCannotBeMadeOrStartedIsReported) {
    // A failure while preparing ends with release, letting the claimed files go, and spelling
    // comes before beginScript, so an unspellable folder shows no begin call. A failure after the
    // files are gone has no release, and the uninstall entry stays because its deletion follows a
    // successful start.
    const std::vector<ArrangedCase> cases = {
        {"folder not created",
         [](RecordingHost &host) { host.beginFailure = "Отказано в доступе."; },
         concat(holdAndClaims(),
                {kBegin,
                 "error Не удалось создать сценарий удаления \"delprog.bat\" в папке\r\n"
                 "C:\\windows\\Temp\\\r\nОтказано в доступе.\r\nНичего не удалено.",
                 "release"})},
        {"path with no spelling", [](RecordingHost &host) { host.unspellable = kDir; },
         concat(
             holdAndClaims(),
             {"error Путь нельзя записать в сценарий удаления:\r\nC:\\Program Files\\ZOLVAN\r\nВ "
              "кодовой странице консоли нет его букв, а короткого имени у него нет.\r\nНичего "
              "не удалено.",
              "release"})},
        {"rest not written", [](RecordingHost &host) { host.finishFailure = "Диск переполнен."; },
         concat(kUpToQuestion,
                {answered(true), "finish",
                 "error Не удалось записать сценарий удаления\r\n"
                 "C:\\windows\\Temp\\zolvan-1f2e\\delprog.bat\r\nДиск переполнен."})},
        {"not started", [](RecordingHost &host) { host.startFailure = "Отказано в доступе."; },
         concat(kUpToQuestion, {answered(true), "finish", "log Удаление библиотек", "step", kStart,
                                "error Не удалось запустить сценарий удаления\r\n"
                                "C:\\windows\\Temp\\zolvan-1f2e\\delprog.bat\r\nОтказано в "
                                "доступе."})},
    };
    for (const ArrangedCase &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        // true lets the cases that reach the question pass it, so the finished lines include the
        // library's del line.
        host.answers = {true};
        c.arrange(host);
        Removal(kContext).run(host);
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST(Removal, DeletesTheFilesOfADriveRootWithOneSeparator) {
    RecordingHost host;
    // pagefile.sys is a file of the drive that is not the program's; it is never claimed.
    host.present = {"C:\\zolvan.exe", "C:\\Help.chm", "C:\\pagefile.sys"};
    host.otherEntry = "C:\\";
    host.answers = {false};
    // The drive root without a separator, as ScriptFolders allows.
    Removal({"C:", "C:\\windows\\system32", "C:\\windows\\Temp\\"}).run(host);
    ASSERT_GE(host.calls.size(), 15u);
    // The first 15 calls are exactly the hold and claims for "C:", the hold spelled "C:\".
    EXPECT_EQ(std::vector<std::string>(host.calls.begin(), host.calls.begin() + 15),
              holdAndClaims("C:"));
    EXPECT_EQ(
        host.callsStartingWith("delete claimed"),
        (std::vector<std::string>{"delete claimed C:\\zolvan.exe", "delete claimed C:\\Help.chm"}));
    // A drive root is never removed, so what else it holds keeps nothing.
    EXPECT_EQ(host.callsStartingWith("information"), std::vector<std::string>{});
}

// While a program file cannot go, none goes: the log and the box say which
// stay and why, the claims are let go and nothing else is done, so that a
// later run can remove everything.
TEST(Removal, FilesThatCannotGoStopTheRemovalBeforeAnyGoes) {
    using Kind = FileResult::Kind;
    // Paths inside kDir, used to build each case's staying map.
    const std::string d = kDir + "\\";
    struct Case {
        const char *name;
        std::map<std::string, FileResult> staying;
        std::vector<std::string> fileLines;
        std::string box;
    };
    // InUse carries no text and is shown with a fixed request to close the program; Refused
    // carries the system's text. Several staying files are listed in the order they were claimed.
    const Case cases[] = {
        {"the program runs",
         {{d + "zolvan.exe", {Kind::InUse, {}}}},
         {"log      - zolvan.exe не удален:", "log        Закройте программу и повторите удаление"},
         "zolvan.exe: Закройте программу и повторите удаление"},
        {"refused, and a replaced program still running",
         {{d + "License.txt", {Kind::Refused, "Отказано в доступе."}},
          {d + "zolvan.exe.zolvan-old", {Kind::InUse, {}}}},
         {"log      - License.txt не удален:", "log        Отказано в доступе.",
          "log      - zolvan.exe.zolvan-old не удален:",
          "log        Закройте программу и повторите удаление"},
         "License.txt: Отказано в доступе.\r\nzolvan.exe.zolvan-old: Закройте программу и "
         "повторите удаление"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        host.staying = c.staying;
        const std::set<std::string> before = host.present;
        Removal(kContext).run(host);
        // Every claim is made before the release, so all staying files are found in one pass. The
        // log and the box name each of them and nothing is deleted.
        EXPECT_EQ(host.calls,
                  concat(holdAndClaims(),
                         concat({"release", "reset", "step", "log Удаление файлов: "},
                                concat(c.fileLines,
                                       {"error Не все файлы программы можно удалить:\r\n" + c.box +
                                        "\r\n\r\nНичего не удалено, чтобы удаление можно было "
                                        "повторить."}))));
        EXPECT_EQ(host.present, before);
    }
}

// A claimed file the system then will not delete: the rest are let go, the
// script is dropped and nothing more is removed.
TEST(Removal, AClaimedFileThatWillNotGoStopsTheRemoval) {
    RecordingHost host;
    // Help.chm claims normally but then refuses deletion.
    host.failingDelete[kDir + "\\Help.chm"] = {FileResult::Kind::Refused,
                                               "Невозможно удалить файл."};
    Removal(kContext).run(host);
    // The last 14 calls: deletion continues through the remaining claimed files after the failure,
    // then the claims are released, the script is abandoned and the box names the file. No
    // shortcut, key or library call follows.
    const std::vector<std::string> tail(host.calls.end() - 14, host.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "log      - zolvan.exe",
                        "delete claimed " + kDir + "\\Help.chm",
                        "step",
                        "log      - Help.chm не удален:",
                        "log        Невозможно удалить файл.",
                        "delete claimed " + kDir + "\\License.txt",
                        "step",
                        "log      - License.txt",
                        "delete claimed " + kDir + "\\Readme.txt",
                        "step",
                        "log      - Readme.txt",
                        "release",
                        "abandon",
                        "error Удалены не все файлы программы:\r\nHelp.chm: Невозможно удалить "
                        "файл.\r\n\r\nЯрлыки, записи в реестре и программа удаления оставлены, "
                        "чтобы удаление можно было повторить.",
                    }));
}

// What a reinstall over a running calculator set aside, and a file one left
// half written, go quietly with the rest.
TEST(Removal, TheSetupsOwnLeftoversGoQuietly) {
    RecordingHost host;
    // A ".zolvan-old" left by a reinstall over a running program, and a half-written
    // ".zolvan-new".
    host.present.insert({kDir + "\\zolvan.exe.zolvan-old", kDir + "\\Help.chm.zolvan-new"});
    host.answers = {false};
    Removal(kContext).run(host);
    EXPECT_EQ(host.callsStartingWith("delete claimed " + kDir + "\\zolvan.exe.zolvan-old").size(),
              1u);
    EXPECT_FALSE(host.present.contains(kDir + "\\zolvan.exe.zolvan-old"));
    EXPECT_FALSE(host.present.contains(kDir + "\\Help.chm.zolvan-new"));
    // Still nine log lines, as in a plain run: the leftovers add no log lines.
    EXPECT_EQ(host.callsStartingWith("log").size(), 9u);
    EXPECT_EQ(host.calls.back(), "key " + kUninstallKey);
}

// A repeated run reports only what it does: once everything is gone it says
// so in one line and does nothing else, though the entry is gone too; while
// the library stays it is asked about again, and the run names nothing that
// is gone already.
TEST(Removal, ARepeatedRunReportsOnlyWhatItDoes) {
    for (const bool libraryGivenUp : {true, false}) {
        SCOPED_TRACE(libraryGivenUp);
        RecordingHost host;
        // One answer per run, used only by runs that reach the question.
        host.answers = {libraryGivenUp, false};
        Removal removal(kContext);
        removal.run(host);
        host.calls.clear();
        // The second run uses the same Removal object on the same host.
        removal.run(host);
        // The folder is held already; every file is looked for and none found.
        const std::vector<std::string> all = holdAndClaims();
        // Without the hold: the folder is still held from the first run, so only the claims
        // repeat.
        const std::vector<std::string> claims(all.begin() + 1, all.end());
        if (libraryGivenUp) {
            // With the library gone too, every claim reports Missing and the run ends after one
            // log line, without beginning a script.
            EXPECT_EQ(host.calls, concat(claims, {"log Удалять больше нечего: все уже удалено"}));
            continue;
        }
        // With the library still there, a script is begun again and the library asked about again.
        // The steps remain, but no file, shortcut or key is named or removed, and the uninstall
        // key is not deleted again because it is already gone.
        EXPECT_EQ(host.calls, concat(claims, {
                                                 kBegin,   "reset",
                                                 "step",   "log Удаление файлов: ",
                                                 "step",   "step",
                                                 "step",   "step",
                                                 "step",   "log Удаление ярлыков: ",
                                                 "step",   "step",
                                                 "step",   "log Удаление ключей: ",
                                                 "step",   "step",
                                                 "step",   "log Удаление программы",
                                                 "step",   answered(false),
                                                 "finish", "log Удаление библиотек",
                                                 "step",   kStart,
                                             }));
    }
}

// The user's own files keep the folder: the log and the last box say which
// folder stays and what of theirs is in it, the first ten by name.
TEST(Removal, TheUsersFilesInTheFolderAreNamed) {
    struct Case {
        const char *name;
        std::vector<std::string> files;
        std::vector<std::string> named;
    };
    std::vector<std::string> many;
    // Twelve files, "design 10.txt" to "design 21.txt"; their two-digit numbers sort the same way
    // as text, so the first ten named are 10 to 19.
    for (int i = 10; i < 22; ++i) {
        many.push_back("design " + std::to_string(i) + ".txt");
    }
    std::vector<std::string> firstTen(many.begin(), many.begin() + 10);
    // The two not named are counted on one last line.
    firstTen.push_back("и еще 2");
    const Case cases[] = {
        {"the report", {"report.txt"}, {"report.txt"}},
        {"many", many, firstTen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        for (const std::string &file : c.files) {
            host.present.insert(kDir + "\\" + file);
        }
        host.answers = {false};
        Removal(kContext).run(host);
        std::vector<std::string> lines = {"log Удаление программы",
                                          "log      - папка \"" + kDir +
                                              "\" не будет удалена, в ней ваши файлы:"};
        std::string box =
            "information Папка \"" + kDir + "\" не будет удалена, потому что в ней ваши файлы:";
        for (const std::string &name : c.named) {
            lines.push_back("log        " + name);
            box += "\r\n" + name;
        }
        const auto at = std::ranges::find(host.calls, "log Удаление программы");
        EXPECT_EQ(std::vector<std::string>(at, at + std::ptrdiff_t(lines.size())), lines);
        // The box is the final call: it follows the uninstall key's deletion, which follows the
        // start, so the start is third from the end.
        EXPECT_EQ(host.calls.back(), box);
        EXPECT_EQ(*(host.calls.end() - 3), kStart);
    }
}

} // namespace
} // namespace zolvan::uninstaller
