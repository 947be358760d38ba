#include "installer/core/install_steps.h"

#include "setup/folder_trust.h"
#include "setup/refusal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace zolvan::installer {
namespace {

const std::string kSystemDir = "C:\\Windows\\System32";
const std::string kLibrary = kSystemDir + "\\VB5StKit.dll";
const std::string kProgramKey(setup::kProgramKey);
const std::string kUninstallKey(setup::kUninstallKey);
const std::string kDesktopLink = "C:\\Users\\Public\\Desktop\\Shortcut to ZOLVAN.lnk";
const std::string kProgramsLink = "C:\\ProgramData\\Programs\\Shortcut to ZOLVAN.lnk";
const std::string kStartupLink = "C:\\ProgramData\\Programs\\Startup\\Shortcut to ZOLVAN.lnk";

std::string itemBytes(setup::PayloadItem item) {
    return "item " + std::to_string(static_cast<int>(item));
}

// What the installer may change: files (shortcuts too), folders and the
// registry under HKEY_LOCAL_MACHINE.
struct Machine {
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::map<std::string, std::map<std::string, StoredValue>> keys;
    bool operator==(const Machine &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Machine &machine) {
    for (const auto &[path, bytes] : machine.files) {
        out << "\n  file " << path << " = " << bytes;
    }
    for (const std::string &folder : machine.folders) {
        out << "\n  folder " << folder;
    }
    for (const auto &[key, values] : machine.keys) {
        out << "\n  key " << key;
        for (const auto &[name, value] : values) {
            out << "\n    " << name << " = " << value.bytes;
        }
    }
    return out;
}

Machine bareMachine() {
    return {{},
            {"C:", "D:", "C:\\Program Files", kSystemDir, "C:\\Users\\Public\\Desktop",
             "C:\\ProgramData\\Programs", "C:\\ProgramData\\Programs\\Startup"},
            {}};
}

// The machine with the program installed in `folder`, its files and values
// written by an earlier version, and every shortcut.
Machine installedIn(Machine machine, const std::string &folder) {
    machine.folders.insert(folder);
    for (const setup::PayloadWrite &write : setup::destDirWrites(folder)) {
        machine.files[write.path] = "old " + itemBytes(write.item);
    }
    for (const setup::RegistryKeyWrite &key : setup::registryPlan(folder)) {
        for (const setup::RegistryStringValue &value : key.values) {
            machine.keys[std::string(key.key)][std::string(value.name)] = {1, value.data};
        }
    }
    machine.files[kLibrary] = "an older library";
    for (const std::string &link : {kDesktopLink, kProgramsLink, kStartupLink}) {
        machine.files[link] = "link to " + folder + "\\zolvan.exe";
    }
    return machine;
}

// The setup's calls on a Machine. The write numbered `failAt` fails, as a
// full disk or a registry that refuses the value would; so does undoing
// anything in `stuck`.
class MachineHost : public SetupHost {
public:
    explicit MachineHost(Machine machine) : machine(std::move(machine)) {}

    Machine machine;
    int failAt = 0;
    int writes = 0;
    std::set<std::string> stuck;     // files and folders that cannot be removed
    std::set<std::string> untrusted; // folders others may change
    std::set<std::string> busy;      // folders another program holds open
    std::optional<std::string> held;
    std::optional<std::string> heldOld;
    std::set<std::string> atRestart; // files the system is to remove at its next start
    bool restartRefused = false;

    bool createFolder(const std::string &path) override {
        write("folder " + path);
        if (machine.folders.contains(path)) {
            return false;
        }
        requireFolder(parentOf(path));
        machine.folders.insert(path);
        return true;
    }
    void writePayload(setup::PayloadItem item, const std::string &temporary,
                      const std::string &target, FilePlace) override {
        write("file " + target);
        requireFolder(parentOf(temporary));
        if (machine.files.contains(temporary)) {
            throw std::runtime_error("exists: " + temporary);
        }
        machine.files[temporary] = itemBytes(item);
    }
    void moveFile(const std::string &from, const std::string &to) override {
        write("move " + from);
        if (!machine.files.contains(from) || machine.files.contains(to) || stuck.contains(from)) {
            throw std::runtime_error("Не удалось переименовать \"" + from + "\"");
        }
        machine.files[to] = machine.files[from];
        machine.files.erase(from);
    }
    void createKey(const std::string &key) override {
        write("key " + key);
        machine.keys[key];
    }
    void setValue(const std::string &key, const std::string &name,
                  const std::string &text) override {
        write("value " + name);
        machine.keys.at(key)[name] = {1, text};
    }
    void makeShortcut(const AnsiShortcutCall &call) override {
        write("shortcut " + call.folder);
        machine.files[shortcutFile(call)] = "link to " + call.target;
    }

    void deleteFile(const std::string &path) override {
        if (stuck.contains(path)) {
            throw std::runtime_error("Не удалось удалить файл \"" + path + "\": он занят.");
        }
        machine.files.erase(path);
    }
    void deleteAtRestart(const std::string &path) override {
        if (restartRefused) {
            throw std::runtime_error("no delayed removal");
        }
        atRestart.insert(path);
    }
    void removeFolder(const std::string &path) override {
        if (held == path || heldOld == path) {
            throw std::logic_error("a held folder cannot be removed: " + path);
        }
        for (const auto &[file, bytes] : machine.files) {
            if (parentOf(file) == path) {
                throw std::runtime_error("Папка \"" + path + "\" не пуста.");
            }
        }
        for (const std::string &folder : machine.folders) {
            if (parentOf(folder) == path) {
                throw std::runtime_error("Папка \"" + path + "\" не пуста.");
            }
        }
        machine.folders.erase(path);
    }
    void deleteKey(const std::string &key) override { machine.keys.erase(key); }
    void deleteValue(const std::string &key, const std::string &name) override {
        machine.keys.at(key).erase(name);
    }
    void restoreValue(const std::string &key, const std::string &name,
                      const StoredValue &value) override {
        machine.keys.at(key)[name] = value;
    }
    void restoreFile(const std::string &path, const std::string &bytes) override {
        machine.files[path] = bytes;
    }

    bool exists(const std::string &path) override {
        return machine.files.contains(path) || machine.folders.contains(path);
    }
    std::optional<std::string> readFile(const std::string &path) override {
        const auto found = machine.files.find(path);
        return found == machine.files.end() ? std::nullopt : std::optional(found->second);
    }
    bool keyExists(const std::string &key) override { return machine.keys.contains(key); }
    std::optional<StoredValue> readValue(const std::string &key, const std::string &name) override {
        const auto values = machine.keys.find(key);
        if (values == machine.keys.end() || !values->second.contains(name)) {
            return std::nullopt;
        }
        return values->second.at(name);
    }
    std::string shortcutFile(const AnsiShortcutCall &call) override {
        if (call.folder == "\\Startup") {
            return kStartupLink;
        }
        return call.folder.empty() ? kProgramsLink : kDesktopLink;
    }
    std::vector<std::string> shortcutFiles() override {
        return {kDesktopLink, kProgramsLink, kStartupLink};
    }
    bool sameFolder(const std::string &a, const std::string &b) override {
        return setup::samePathText(a, b) && machine.folders.contains(b);
    }
    void hold(const std::string &folder) override {
        requireFolder(folder);
        if (untrusted.contains(folder)) {
            throw setup::Refusal("refused " + folder);
        }
        held = folder;
    }
    void letGo() override { held.reset(); }
    void holdOld(const std::string &folder) override {
        if (busy.contains(folder)) {
            throw std::runtime_error("Не удалось открыть папку \"" + folder + "\": она занята.");
        }
        if (machine.files.contains(folder)) {
            throw setup::Refusal("refused " + folder, "это файл, а не папка");
        }
        if (untrusted.contains(folder)) {
            throw setup::Refusal("refused " + folder,
                                 "ее может изменить Все, а не только администраторы");
        }
        requireFolder(folder);
        heldOld = folder;
    }
    void deleteInOld(const std::string &name) override {
        if (!heldOld) {
            throw std::logic_error("no old folder held");
        }
        deleteFile(*heldOld + "\\" + name);
    }
    std::vector<std::string> removeOld() override {
        const std::string folder = heldOld.value();
        heldOld.reset();
        std::vector<std::string> left;
        for (const auto &[file, bytes] : machine.files) {
            if (parentOf(file) == folder) {
                left.push_back(file.substr(folder.size() + 1));
            }
        }
        if (left.empty()) {
            machine.folders.erase(folder);
        }
        return left;
    }
    void letGoOfOld() override { heldOld.reset(); }

private:
    void write(const std::string &what) {
        if (++writes == failAt) {
            throw std::runtime_error("write " + std::to_string(writes) + " failed: " + what);
        }
    }
    void requireFolder(const std::string &folder) const {
        if (!machine.folders.contains(folder)) {
            throw std::runtime_error("no folder " + folder);
        }
    }
    static std::string parentOf(const std::string &path) {
        return path.substr(0, path.find_last_of('\\'));
    }
};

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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MachineHost host(c.before);
        host.untrusted = c.untrusted;
        host.stuck = c.stuck;
        host.busy = c.busy;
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
        // The old copy's shortcuts went; the new one has none before step 3.
        for (const std::string &link : {kDesktopLink, kProgramsLink, kStartupLink}) {
            EXPECT_FALSE(host.machine.files.contains(link)) << link;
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

// A replaced calculator that still runs cannot go at once: the system
// removes it at its next start, or else the next setup run does, and the
// user is told to start the calculator again.
TEST(InstallFiles, AReplacedCalculatorStillRunningIsRemovedLater) {
    const std::string d = "C:\\Program Files\\ZOLVAN";
    const std::string aside = d + "\\zolvan.exe.zolvan-old";
    const std::string restart = "Программа установлена.\r\nКалькулятор ZOLVAN сейчас запущен: "
                                "закройте его и запустите снова, чтобы работала новая "
                                "версия.\r\nПрежняя версия файла \"" +
                                d + "\\zolvan.exe\" еще занята; она будет удалена ";
    for (const bool refused : {false, true}) {
        MachineHost host(installedIn(bareMachine(), d));
        host.stuck = {aside};
        host.restartRefused = refused;
        RecordingView view;
        const StepOutcome outcome = installFiles({{d, {}}, kSystemDir, d}, host, view);
        EXPECT_TRUE(outcome.done);
        expectInstalledBut(host.machine, d, {aside});
        EXPECT_EQ(outcome.message,
                  restart + (refused ? "при следующем запуске установки или программы удаления."
                                     : "при перезагрузке компьютера."));
        EXPECT_EQ(host.atRestart, refused ? std::set<std::string>{} : std::set<std::string>{aside});
    }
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
