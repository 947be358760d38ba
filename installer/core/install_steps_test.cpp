#include "installer/core/install_steps.h"

#include "installer/core/test_machine_host.h"

#include <gtest/gtest.h>

#include <set>

namespace zolvan::installer {
namespace {

// Step 2's window, as a list of what it was told.
class RecordingView : public CopyView {
public:
    std::vector<std::string> calls;
    void startRun() override { calls.push_back("start"); }
    void stepProgress() override { calls.push_back("step"); }
    void showCopying() override { calls.push_back("copying"); }
    void showFile(const std::string &path) override { calls.push_back("file " + path); }
};

const std::string kNothingLeft = "\r\n\r\nПрограмма не установлена. Все, что установка успела "
                                 "сделать, отменено: на компьютере ничего не осталось.";

std::string failureAt(int n, const std::string &what) {
    return "write " + std::to_string(n) + " failed: " + what;
}

// The machine once the program is installed in `folder` by this run, with
// none of the setup's own files left but those `stayed`.
void expectInstalledBut(const Machine &machine, const std::string &folder,
                        const std::set<std::string> &stayed) {
    for (const setup::PayloadWrite &write : setup::destDirWrites(folder)) {
        EXPECT_EQ(machine.files.at(write.path), itemBytes(write.item)) << write.path;
    }
    for (const std::string &work : setup::workFiles(folder)) {
        EXPECT_EQ(machine.files.contains(work), stayed.contains(work)) << work;
    }
    for (const setup::RegistryKeyWrite &key : setup::registryPlan(folder)) {
        for (const setup::RegistryStringValue &value : key.values) {
            EXPECT_EQ(machine.keys.at(std::string(key.key)).at(std::string(value.name)).bytes,
                      value.data);
        }
    }
    EXPECT_TRUE(machine.files.contains(kLibrary));
    EXPECT_FALSE(machine.files.contains(kLibrary + ".zolvan-new"));
}

void expectInstalled(const Machine &machine, const std::string &folder) {
    expectInstalledBut(machine, folder, {});
}

// Every write of step 2 fails in turn: each time the machine is left as it
// was, and the box says so; a run past the last write completes.
TEST(InstallFiles, AFaultAtAnyWriteLeavesTheMachineAsItWas) {
    const std::string installed = "C:\\Program Files\\ZOLVAN";
    const std::string elsewhere = "D:\\ZOLVAN";
    struct Case {
        const char *name;
        Machine before;
        std::string destDir;
        std::vector<std::string> newLevels;
        std::optional<std::string> previousFolder;
        int writes; // all the step makes, so every kind of write fails once
        std::string doneMessage;
    };
    const Case cases[] = {
        // 2 folders, 5 files, 2 keys, 3 values, the library and its rename, 5 renames.
        {"a fresh machine",
         bareMachine(),
         "C:\\Apps\\ZOLVAN",
         {"C:\\Apps", "C:\\Apps\\ZOLVAN"},
         std::nullopt,
         19,
         ""},
        // 5 files, 3 values, 5 files set aside, 5 renames; the library stays.
        {"over an installation",
         installedIn(bareMachine(), installed),
         installed,
         {},
         std::nullopt,
         18,
         ""},
        // A folder, 5 files, 3 values, 5 renames; the library stays. The
        // values differ from the old ones, so one left unrestored shows.
        {"elsewhere over an installation",
         installedIn(bareMachine(), installed),
         elsewhere,
         {elsewhere},
         installed,
         14,
         "Программа перенесена из папки \"" + installed + "\" в папку \"" + elsewhere + "\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const InstallRequest request{{c.destDir, c.newLevels}, kSystemDir, c.previousFolder};
        int n = 1;
        for (;; ++n) {
            MachineHost host(c.before);
            host.failAt = n;
            RecordingView view;
            const StepOutcome outcome = installFiles(request, host, view);
            if (outcome.done) {
                EXPECT_EQ(outcome.message, c.doneMessage);
                expectInstalled(host.machine, c.destDir);
                EXPECT_EQ(host.held, c.destDir);
                break;
            }
            EXPECT_EQ(host.machine, c.before) << "write " << n;
            EXPECT_TRUE(outcome.message.starts_with(failureAt(n, "")) &&
                        outcome.message.ends_with(kNothingLeft))
                << outcome.message;
            EXPECT_FALSE(host.held) << "write " << n;
        }
        EXPECT_EQ(n - 1, c.writes);
    }
}

// Files are written before any takes its place; the installation is
// registered before the first does, and the uninstaller comes first.
TEST(InstallFiles, NothingIsPlacedBeforeTheEntryThatRemovesIt) {
    std::vector<std::string> order;
    struct Spy : MachineHost {
        using MachineHost::MachineHost;
        std::vector<std::string> *order = nullptr;
        void setValue(const std::string &key, const std::string &name,
                      const std::string &text) override {
            order->push_back("value " + name);
            MachineHost::setValue(key, name, text);
        }
        void moveFile(const std::string &from, const std::string &to) override {
            order->push_back("place " + to);
            MachineHost::moveFile(from, to);
        }
    } spy(bareMachine());
    spy.order = &order;
    RecordingView view;
    const std::string d = "C:\\Program Files\\ZOLVAN";
    ASSERT_TRUE(installFiles({{d, {d}}, kSystemDir, std::nullopt}, spy, view).done);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "value ZOLVAN", "value DisplayName", "value UninstallString",
                         "place " + kLibrary, "place " + d + "\\UninstallZOLVAN.exe",
                         "place " + d + "\\zolvan.exe", "place " + d + "\\Help.chm",
                         "place " + d + "\\Readme.txt", "place " + d + "\\License.txt"}));
    // The window's sequence stays: seven bar steps, each file shown in turn.
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "start", "step", "step", "copying", "file " + d + "\\zolvan.exe",
                              "file " + d + "\\Help.chm", "step", "file " + d + "\\Readme.txt",
                              "step", "file " + d + "\\License.txt", "step",
                              "file " + d + "\\UninstallZOLVAN.exe", "step", "file ", "step"}));
}

TEST(InstallFiles, WhatCannotBeUndoneIsNamedWithItsReason) {
    const std::string d = "C:\\Program Files\\ZOLVAN";
    MachineHost host(bareMachine());
    host.stuck = {d + "\\zolvan.exe.zolvan-new"};
    host.failAt = 3; // the second file; the first cannot be removed again
    RecordingView view;
    const StepOutcome outcome = installFiles({{d, {d}}, kSystemDir, std::nullopt}, host, view);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message,
              failureAt(3, "file " + d + "\\Help.chm") +
                  "\r\n\r\nПрограмма не установлена. Отменить удалось не все:\r\nНе удалось "
                  "удалить файл \"" +
                  d + "\\zolvan.exe.zolvan-new\": он занят.\r\nПапка \"" + d + "\" не пуста.");
}

// A killed run's temporary and set-aside files go; the run completes.
TEST(InstallFiles, LeftoversOfAKilledRunAreRemoved) {
    const std::string d = "C:\\Program Files\\ZOLVAN";
    Machine before = bareMachine();
    before.folders.insert(d);
    before.files[d + "\\zolvan.exe.zolvan-new"] = "half written";
    before.files[d + "\\Help.chm.zolvan-old"] = "set aside";
    before.files[kLibrary + ".zolvan-new"] = "half written";
    before.files[d + "\\report.txt"] = "the user's report";
    MachineHost host(before);
    RecordingView view;
    ASSERT_TRUE(installFiles({{d, {}}, kSystemDir, std::nullopt}, host, view).done);
    expectInstalled(host.machine, d);
    EXPECT_EQ(host.machine.files.at(d + "\\report.txt"), "the user's report");
}

TEST(InstallFiles, AFolderRefusedWhenHeldUndoesTheLevelsMade) {
    MachineHost host(bareMachine());
    host.untrusted = {"C:\\Apps\\ZOLVAN"};
    RecordingView view;
    const StepOutcome outcome = installFiles(
        {{"C:\\Apps\\ZOLVAN", {"C:\\Apps", "C:\\Apps\\ZOLVAN"}}, kSystemDir, {}}, host, view);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.message, "refused C:\\Apps\\ZOLVAN");
    EXPECT_EQ(host.machine, bareMachine());
    EXPECT_EQ(view.calls, std::vector<std::string>{});
}

// Installing into another folder moves the installation: once the new copy
// is complete the old one goes, all but the user's own files, through its
// folder held and judged as a program folder is. Whatever keeps it, the new
// installation is complete and the box says what stayed.
TEST(InstallFiles, AnInstallationElsewhereIsMoved) {
    const std::string old = "C:\\Program Files\\ZOLVAN";
    const std::string d = "D:\\Apps\\ZOLVAN";
    const auto installed = [&](bool report) {
        Machine machine = installedIn(bareMachine(), old);
        if (report) {
            machine.files[old + "\\report.txt"] = "the user's report";
        }
        machine.folders.insert("D:\\Apps");
        return machine;
    };
    const auto aFileWhereItWas = [&] {
        Machine machine = installed(false);
        for (const setup::PayloadWrite &write : setup::destDirWrites(old)) {
            machine.files.erase(write.path);
        }
        machine.folders.erase(old);
        machine.files[old] = "a file of that name";
        return machine;
    };
    struct Case {
        const char *name;
        Machine before;
        std::set<std::string> untrusted;
        std::set<std::string> stuck;
        std::set<std::string> busy;
        std::set<std::string> oldFilesLeft;
        bool oldFolderLeft;
        std::string message;
        std::optional<std::string> shortcutFolderFailure = {};
    };
    const std::string moved =
        "Программа перенесена из папки \"" + old + "\" в папку \"" + d + "\".";
    const std::string installedIn = "Программа установлена в папку \"" + d + "\". ";
    const std::set<std::string> everyFile = {"zolvan.exe", "Help.chm", "Readme.txt", "License.txt",
                                             "UninstallZOLVAN.exe"};
    std::set<std::string> everyFileAndReport = everyFile;
    everyFileAndReport.insert("report.txt");
    const Case cases[] = {
        {"with the report",
         installed(true),
         {},
         {},
         {},
         {"report.txt"},
         true,
         moved + "\r\nПапка \"" + old + "\" осталась: в ней ваши файлы:\r\nreport.txt"},
        {"without it", installed(false), {}, {}, {}, {}, false, moved},
        {"a program still running",
         installed(true),
         {},
         {old + "\\zolvan.exe"},
         {},
         {"zolvan.exe", "report.txt"},
         true,
         installedIn + "Прежнюю ее копию в папке \"" + old +
             "\" удалить целиком не удалось:\r\nНе удалось удалить файл \"" + old +
             "\\zolvan.exe\": он занят."},
        {"a folder others may change",
         installed(true),
         {old},
         {},
         {},
         everyFileAndReport,
         true,
         installedIn + "Прежняя ее копия осталась в папке \"" + old +
             "\": ее может изменить Все, а не только администраторы, поэтому программа "
             "установки ее не трогает."},
        {"a file where the folder was",
         aFileWhereItWas(),
         {},
         {},
         {},
         {},
         false,
         installedIn + "Прежняя ее копия осталась в папке \"" + old +
             "\": это файл, а не папка, поэтому программа установки ее не трогает."},
        // After the commit: the installation stays complete.
        {"a folder another program holds",
         installed(true),
         {},
         {},
         {old},
         everyFileAndReport,
         true,
         installedIn + "Прежнюю ее копию в папке \"" + old +
             "\" удалить целиком не удалось:\r\nНе удалось открыть папку \"" + old +
             "\": она занята."},
        {"shortcut folders the system cannot name",
         installed(true),
         {},
         {},
         {},
         {"report.txt"},
         true,
         installedIn + "Прежнюю ее копию в папке \"" + old +
             "\" удалить целиком не удалось:\r\nНе удалось узнать папку ярлыков.",
         "Не удалось узнать папку ярлыков."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MachineHost host(c.before);
        host.untrusted = c.untrusted;
        host.stuck = c.stuck;
        host.busy = c.busy;
        host.shortcutFolderFailure = c.shortcutFolderFailure;
        RecordingView view;
        const StepOutcome outcome = installFiles({{d, {d}}, kSystemDir, old}, host, view);
        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(outcome.message, c.message);
        expectInstalled(host.machine, d);
        std::set<std::string> oldFiles;
        for (const auto &[path, bytes] : host.machine.files) {
            if (path.starts_with(old + "\\")) {
                oldFiles.insert(path.substr(old.size() + 1));
            }
        }
        EXPECT_EQ(oldFiles, c.oldFilesLeft);
        EXPECT_EQ(host.machine.folders.contains(old), c.oldFolderLeft);
        // The old copy's shortcuts went, where they could be found; the new
        // one has none before step 3.
        for (const std::string &link : {kDesktopLink, kProgramsLink, kStartupLink}) {
            EXPECT_EQ(host.machine.files.contains(link), c.shortcutFolderFailure.has_value())
                << link;
        }
        EXPECT_FALSE(host.heldOld);
    }
}

// The levels to make were found missing before the user was asked: a level
// someone made meanwhile is theirs, and nothing is installed below it.
TEST(InstallFiles, ALevelMadeByOthersMeanwhileIsRefused) {
    struct Case {
        const char *name;
        std::string madeMeanwhile;
    };
    const std::string d = "C:\\Apps\\ZOLVAN";
    for (const Case &c : {Case{"the last level", d}, Case{"the first of two levels", "C:\\Apps"}}) {
        SCOPED_TRACE(c.name);
        Machine before = bareMachine();
        if (c.madeMeanwhile == d) {
            before.folders.insert("C:\\Apps");
        }
        Machine meanwhile = before;
        meanwhile.folders.insert(c.madeMeanwhile);
        MachineHost host(meanwhile);
        RecordingView view;
        const std::vector<std::string> levels = c.madeMeanwhile == d
                                                    ? std::vector<std::string>{d}
                                                    : std::vector<std::string>{"C:\\Apps", d};
        const StepOutcome outcome = installFiles({{d, levels}, kSystemDir, {}}, host, view);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message,
                  "В папку \"" + d + "\" программа не будет установлена: папку \"" +
                      c.madeMeanwhile +
                      "\" на пути к ней кто-то создал, пока шла установка.\r\nВыберите другую "
                      "папку.");
        EXPECT_EQ(host.machine, meanwhile);
        EXPECT_FALSE(host.held);
    }
}

// A replaced calculator that still runs cannot go at once: the next setup
// run removes it, and the user is told so and to start the calculator
// again. Nothing is left to the system's next start.
TEST(InstallFiles, AReplacedCalculatorStillRunningIsRemovedByTheNextRun) {
    const std::string d = "C:\\Program Files\\ZOLVAN";
    const std::string aside = d + "\\zolvan.exe.zolvan-old";
    MachineHost host(installedIn(bareMachine(), d));
    host.stuck = {aside};
    RecordingView view;
    const StepOutcome outcome = installFiles({{d, {}}, kSystemDir, d}, host, view);
    EXPECT_TRUE(outcome.done);
    expectInstalledBut(host.machine, d, {aside});
    EXPECT_EQ(outcome.message, "Программа установлена.\r\nКалькулятор ZOLVAN сейчас запущен: "
                               "закройте его и запустите снова, чтобы работала новая "
                               "версия.\r\nПрежняя версия файла \"" +
                                   d +
                                   "\\zolvan.exe\" еще занята; она будет удалена при следующем "
                                   "запуске установки или программы удаления.");

    host.stuck.clear(); // the calculator has ended
    const StepOutcome next = installFiles({{d, {}}, kSystemDir, d}, host, view);
    EXPECT_TRUE(next.done);
    EXPECT_EQ(next.message, "");
    expectInstalled(host.machine, d);
}

TEST(InstallFiles, AReinstallIntoTheSameFolderKeepsItsShortcuts) {
    const std::string d = "C:\\Program Files\\ZOLVAN";
    MachineHost host(installedIn(bareMachine(), d));
    RecordingView view;
    // The entry's folder spelled otherwise is still the same folder.
    const StepOutcome outcome =
        installFiles({{d, {}}, kSystemDir, "c:\\program files\\zolvan\\"}, host, view);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.message, "");
    expectInstalled(host.machine, d);
    EXPECT_EQ(host.machine.files.at(kDesktopLink), "link to " + d + "\\zolvan.exe");
}

// Every shortcut write fails in turn: the ones made go, the ones replaced
// come back, and step 3 says so.
TEST(MakeShortcuts, AFaultAtAnyShortcutLeavesTheShortcutsAsTheyWere) {
    const std::string d = "C:\\Program Files\\ZOLVAN";
    std::vector<AnsiShortcutCall> calls;
    for (const char *folder : {"..\\..\\Desktop", "..\\..\\Рабочий стол", "", "\\Startup"}) {
        calls.push_back({folder, "Shortcut to ZOLVAN", d + "\\zolvan.exe", ""});
    }
    Machine withOldLinks = bareMachine();
    withOldLinks.files[kDesktopLink] = "an older link";
    withOldLinks.files[kStartupLink] = "an older link";
    const std::string undone = "\r\n\r\nЯрлыки не созданы: те, что успели создать, удалены, "
                               "прежние восстановлены. Снимите флажки, чтобы продолжить без "
                               "ярлыков.";
    for (const Machine &before : {bareMachine(), withOldLinks}) {
        int n = 1;
        for (;; ++n) {
            MachineHost host(before);
            host.failAt = n;
            const StepOutcome outcome = makeShortcuts(calls, host);
            if (outcome.done) {
                for (const std::string &link : {kDesktopLink, kProgramsLink, kStartupLink}) {
                    EXPECT_EQ(host.machine.files.at(link), "link to " + d + "\\zolvan.exe");
                }
                break;
            }
            EXPECT_EQ(host.machine, before) << "write " << n;
            EXPECT_EQ(outcome.message, failureAt(n, "shortcut " + calls[n - 1].folder) + undone);
        }
        EXPECT_EQ(n - 1, 4);
    }
}

} // namespace
} // namespace zolvan::installer
