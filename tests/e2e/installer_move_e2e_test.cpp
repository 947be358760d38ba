// Installing over an installation: elsewhere it moves, and what of the old
// copy cannot go stays while the new one is complete.
#include "tests/e2e/installer_fixture.h"

#include "tests/e2e/e2e_calculator.h"
#include "tests/e2e/e2e_security.h"

namespace zolvan::e2e {
namespace {

// The files the system is to remove at its next start; anything a test
// adds there is taken away again at its end.
class PendingRemovals {
public:
    PendingRemovals() : before_(read()) {}
    ~PendingRemovals() {
        if (before_.empty()) {
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue);
        } else {
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_MULTI_SZ, before_.data(),
                            DWORD(before_.size() * sizeof(wchar_t)));
        }
    }
    PendingRemovals(const PendingRemovals &) = delete;
    PendingRemovals &operator=(const PendingRemovals &) = delete;

    // Whether `path` is named there to be deleted (renamed to nothing).
    bool names(const std::string &path) const {
        const std::wstring all = read();
        const std::wstring wanted = L"\\??\\" + win::widen(path);
        for (std::size_t at = 0; at < all.size();) {
            const std::wstring from(all.c_str() + at);
            at += from.size() + 1;
            const std::wstring to = at < all.size() ? std::wstring(all.c_str() + at) : L"";
            at += to.size() + 1;
            if (CompareStringOrdinal(from.c_str(), -1, wanted.c_str(), -1, TRUE) == CSTR_EQUAL &&
                to.empty()) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr const wchar_t *kKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
    static constexpr const wchar_t *kValue = L"PendingFileRenameOperations";

    static std::wstring read() {
        DWORD size = 0;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_MULTI_SZ, nullptr, nullptr,
                         &size) != ERROR_SUCCESS) {
            return {};
        }
        std::wstring value(size / sizeof(wchar_t), L'\0');
        if (RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_MULTI_SZ, nullptr,
                         value.data(), &size) != ERROR_SUCCESS) {
            return {};
        }
        value.resize(size / sizeof(wchar_t));
        return value;
    }

    std::wstring before_;
};

// The installation found by its entry is proposed; installed elsewhere it
// moves: one installation, one entry, every shortcut to the live copy, the
// user's report kept where it was. Its uninstaller then removes all of it.
TEST_F(InstallerTest, InstallingElsewhereMovesTheInstallation) {
    install({true, true, true});
    writeBytes(kDestDir + "\\report.txt", "the user's report");
    const std::string moved = kDestDir + "-moved";
    const FolderRemovedAtEnd cleanup{moved};

    HWND step2 = acceptAndGoOn(start());
    EXPECT_EQ(text(control(step2, Text1)), kDestDir);
    setText(control(step2, Text1), moved);
    // Asked first; Cancel leaves everything as it was.
    for (const int answer : {IDCANCEL, IDOK}) {
        click(control(step2, Command2));
        const MessageBoxView question = nextBox();
        EXPECT_EQ(question.caption, "Перенести?");
        EXPECT_EQ(question.text, "ZOLVAN уже установлена в папке \"" + kDestDir +
                                     "\". Перенести ее в \"" + moved + "\"?");
        EXPECT_EQ(question.buttons, (std::vector<int>{IDOK, IDCANCEL}));
        EXPECT_FALSE(question.hasIcon);
        answerAndWait(question, answer);
        if (answer == IDCANCEL) {
            EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
            EXPECT_FALSE(exists(moved));
            expectRegistryFor(kDestDir);
        }
    }
    answerAndWait(nextBox(), IDOK); // "Создать?"
    const MessageBoxView said = nextBox();
    EXPECT_EQ(said.text, "Программа перенесена из папки \"" + kDestDir + "\" в папку \"" + moved +
                             "\".\r\nПапка \"" + kDestDir +
                             "\" осталась: в ней ваши файлы:\r\nreport.txt");
    photograph(said.window, "installer-moved");
    answerAndWait(said, IDOK);
    HWND step3 = waitForStep(3);
    for (const int id : {Check1, Check2, Check3}) {
        tick(control(step3, id));
    }
    click(control(step3, Command2));
    click(control(waitForStep(4), Command1));
    expectEnd(0);

    EXPECT_EQ(folderEntries(kDestDir), std::vector<std::string>{"report.txt"});
    EXPECT_EQ(folderEntries(moved),
              (std::vector<std::string>{"Help.chm", "License.txt", "Readme.txt",
                                        "UninstallZOLVAN.exe", "zolvan.exe"}));
    expectRegistryFor(moved);
    for (const std::string &link : shortcutFiles()) {
        EXPECT_EQ(shortcutTarget(link), moved + "\\zolvan.exe") << link;
    }

    ASSERT_NO_FATAL_FAILURE(uninstall(moved));
    EXPECT_TRUE(waitUntil(
        [&] { return !exists(moved) && !exists(win::systemFolder() + "\\VB5StKit.dll"); }, 60s))
        << "the removal script did not finish";
    EXPECT_FALSE(registryKeyExists(kProgramKey));
    EXPECT_FALSE(registryKeyExists(kUninstallKey));
    for (const std::string &link : shortcutFiles()) {
        EXPECT_FALSE(exists(link)) << link;
    }
    EXPECT_EQ(folderEntries(kDestDir), std::vector<std::string>{"report.txt"});
}

// An old copy that cannot go whole is left as it was, and the box says where
// and why; the new installation is complete all the same.
TEST_F(InstallerTest, AnOldCopyThatCannotGoStaysAndTheNewOneIsComplete) {
    const std::string apps = folder_ + "\\Apps";
    const std::string old = apps + "\\ZOLVAN";
    struct Case {
        const char *name;
        std::function<void()> arrange;
        std::string why;
    };
    win::FileHandle reader;
    const Case cases[] = {
        {"a folder above it others may change",
         [&] { ASSERT_NO_FATAL_FAILURE(letEveryoneChange(apps)); },
         "папку \"" + apps + "\" на пути к ней может удалить или подменить "},
        // As a program that reads the folder and lets no one delete it.
        {"a program that holds the folder",
         [&] {
             reader.reset(CreateFileW(win::widen(old).c_str(), FILE_LIST_DIRECTORY,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
             ASSERT_TRUE(reader) << GetLastError();
         },
         "Не удалось открыть папку \"" + old + "\": "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        removeInstallation();
        clearAttributesIn(apps);
        fs::remove_all(fsPath(apps));
        install({}, false, old);
        c.arrange();
        HWND step2 = acceptAndGoOn(start());
        setText(control(step2, Text1), kDestDir);
        click(control(step2, Command2));
        answerAndWait(nextBox(), IDOK); // "Перенести?"
        answerAndWait(nextBox(), IDOK); // "Создать?"
        const MessageBoxView said = nextBox();
        const std::string start = "Программа установлена в папку \"" + kDestDir +
                                  "\". Прежняя ее копия осталась в папке \"" + old + "\": ";
        EXPECT_TRUE(said.text.starts_with(start + c.why)) << said.text;
        EXPECT_TRUE(said.text.ends_with(", поэтому программа установки ее не трогает."))
            << said.text;
        photograph(said.window, std::string("installer-old-copy-left-") +
                                    (c.why.starts_with("папку") ? "path" : "held"));
        answerAndWait(said, IDOK);
        click(control(waitForStep(3), Command1));
        expectEnd(0);
        reader.reset();
        expectRegistryFor(kDestDir);
        EXPECT_EQ(folderEntries(old),
                  (std::vector<std::string>{"Help.chm", "License.txt", "Readme.txt",
                                            "UninstallZOLVAN.exe", "zolvan.exe"}));
    }
}

// The calculator still running from the folder installed into again keeps
// its file until it ends: the next setup run removes the old one, and the
// user is told so and to start the calculator again. Nothing is left for
// the system to remove at its next start.
TEST_F(InstallerTest, AReinstallOverARunningCalculatorIsCompleteAndSaysRestartIt) {
    install({});
    auto [running, main] = startCalculator(kDestDir + "\\zolvan.exe", folder_ + "\\calculator.log");
    const std::string aside = kDestDir + "\\zolvan.exe.zolvan-old";
    const PendingRemovals pending;

    HWND step2 = acceptAndGoOn(start());
    click(control(step2, Command2)); // the installation's own folder, proposed
    const MessageBoxView said = nextBox();
    EXPECT_EQ(said.text, "Программа установлена.\r\nКалькулятор ZOLVAN сейчас запущен: закройте "
                         "его и запустите снова, чтобы работала новая версия.\r\nПрежняя версия "
                         "файла \"" +
                             kDestDir +
                             "\\zolvan.exe\" еще занята; она будет удалена при "
                             "следующем запуске установки или программы удаления.");
    EXPECT_EQ(said.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(said.hasIcon);
    photograph(said.window, "installer-calculator-running");
    answerAndWait(said, IDOK);
    click(control(waitForStep(3), Command1));
    expectEnd(0);
    EXPECT_TRUE(exists(aside));
    EXPECT_TRUE(readBytes(kDestDir + "\\zolvan.exe") == readBytes(ownFolder() + "\\zolvan.exe"));
    EXPECT_FALSE(pending.names(aside)) << "the system was asked to remove " << aside;

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(running.waitForExit());
    install({});
    EXPECT_FALSE(exists(aside)) << "the next run left it";
}

} // namespace
} // namespace zolvan::e2e
