// Which destinations the installer takes: no system folder, no folder
// others may change, and each level it makes as Program Files is made.
#include "tests/e2e/installer_fixture.h"

#include "tests/e2e/e2e_security.h"

namespace zolvan::e2e {
namespace {

// As Program Files: the administrators and SYSTEM, the users may read and
// run it, and no one else may do anything with it.
void expectProgramFolderPermissions(const std::string &path) {
    const std::string owner = ownerSid(path);
    const std::vector<AccessEntry> entries = allowedEntries(path);
    EXPECT_FALSE(entries.empty()) << path;
    for (const AccessEntry &entry : entries) {
        EXPECT_TRUE(isAdministrative(entry.sid, owner) ||
                    (entry.sid == "S-1-5-32-545" && !grantsChange(entry.mask)))
            << path << " lets " << entry.sid << " in (rights " << std::hex << entry.mask
            << ", owner " << owner << ")";
    }
}

TEST_F(InstallerTest, MissingDestinationAnsweredCancelWritesNothing) {
    HWND step2 = acceptAndGoOn(start());
    const std::string missing = folder_ + "\\not here\\ZOLVAN";
    setText(control(step2, Text1), missing);
    click(control(step2, Command2));
    const MessageBoxView question = nextBox();
    EXPECT_EQ(question.text, "Такая папка не существует. Создать?");
    answerAndWait(question, IDCANCEL);

    EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
    EXPECT_EQ(text(control(step2, Text1)), missing);
    EXPECT_EQ(text(control(step2, Label4)), " ");
    EXPECT_FALSE(exists(folder_ + "\\not here"));
    EXPECT_TRUE(worker_.running());
}

// What is no program folder is refused before anything is made, named with
// the reason; step 2 stays for another choice.
TEST_F(InstallerTest, DestinationsThatAreNoProgramFolderAreRefused) {
    HWND step2 = acceptAndGoOn(start());
    const std::string file = folder_ + "\\a file";
    writeBytes(file, "not a folder");
    const std::string another = folder_ + "\\another program";
    ASSERT_NO_FATAL_FAILURE(makeTrustedFolder(another));
    writeBytes(another + "\\Readme.txt", "another program's readme");
    const std::string notFull = "это не полный путь к папке на диске этого компьютера (например, "
                                "C:\\Program Files\\ZOLVAN)";
    struct Case {
        std::string destDir;
        std::string reason;
    };
    const Case cases[] = {
        {file, "это файл, а не папка"},
        {"ZOLVAN", notFull},
        {"\\ZOLVAN", notFull}, // a cancelled Browse
        {"\\\\server\\share\\ZOLVAN", notFull},
        {win::systemFolder(), "это системная папка Windows"},
        {knownFolder(FOLDERID_ProgramFiles), "это сама папка Program Files, а программе нужна "
                                             "своя папка в ней"},
        {another, "в ней уже есть файлы другой программы: Readme.txt"},
    };
    for (const Case &c : cases) {
        setText(control(step2, Text1), c.destDir);
        click(control(step2, Command2));
        const MessageBoxView refusal = nextBox();
        EXPECT_EQ(refusal.text, "В папку \"" + c.destDir + "\" программа не будет установлена: " +
                                    c.reason + ".\r\nВыберите другую папку.");
        EXPECT_TRUE(refusal.hasIcon);
        answerAndWait(refusal, IDOK);
        EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
        EXPECT_EQ(text(control(step2, Label4)), " ");
    }
    EXPECT_EQ(readBytes(file), "not a folder");
    EXPECT_EQ(folderEntries(another), std::vector<std::string>{"Readme.txt"});
    EXPECT_FALSE(exists(win::systemFolder() + "\\Readme.txt"));
    EXPECT_FALSE(registryKeyExists(kUninstallKey));
    click(control(step2, Command4));
    expectEnd(0);
}

// A folder the user made and may change is no place for a program that runs
// as administrator: refused, nothing copied, step 2 stays for another.
TEST_F(InstallerTest, AnExistingFolderOthersMayChangeIsRefusedAndNothingIsCopied) {
    HWND step2 = acceptAndGoOn(start());
    fs::create_directories(fsPath(kDestDir));
    ASSERT_NO_FATAL_FAILURE(letEveryoneChange(kDestDir));
    setText(control(step2, Text1), kDestDir);
    click(control(step2, Command2));
    const MessageBoxView refusal = nextBox();
    const std::string start =
        "В папку \"" + kDestDir + "\" программа не будет установлена: ее может изменить ";
    EXPECT_EQ(refusal.text.substr(0, start.size()), start) << refusal.text;
    EXPECT_TRUE(refusal.text.ends_with(", а не только администраторы.\r\nВыберите другую папку."))
        << refusal.text;
    EXPECT_TRUE(refusal.hasIcon);
    photograph(refusal.window, "installer-folder-refused");
    answerAndWait(refusal, IDOK);
    EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
    EXPECT_EQ(text(control(step2, Label4)), " ");
    EXPECT_EQ(folderEntries(kDestDir), std::vector<std::string>{});

    // Another folder goes through.
    const std::string other = kDestDir + "-other";
    const FolderRemovedAtEnd cleanup{other};
    copyTo(step2, other);
    EXPECT_TRUE(exists(other + "\\UninstallZOLVAN.exe"));
}

// Under a folder others may change, the program folder could be renamed away
// and another put in its place: refused, nothing made. Under one where the
// users may only add folders, as on the root of a system drive, it is made
// with its own permissions, as Program Files has them, every level of it and
// the files in it alike.
TEST_F(InstallerTest, ADestinationUnderAFolderOthersMayChangeIsRefused) {
    const std::string parent = folder_ + "\\the user's own";
    fs::create_directories(fsPath(parent));
    ASSERT_NO_FATAL_FAILURE(letEveryoneChange(parent));
    const std::string destDir = parent + "\\Apps\\ZOLVAN";
    HWND step2 = acceptAndGoOn(start());
    setText(control(step2, Text1), destDir);
    click(control(step2, Command2));
    const MessageBoxView refusal = nextBox();
    const std::string expected = "В папку \"" + destDir +
                                 "\" программа не будет установлена: папку \"" + parent +
                                 "\" на пути к ней может удалить или подменить ";
    EXPECT_EQ(refusal.text.substr(0, expected.size()), expected) << refusal.text;
    EXPECT_TRUE(refusal.text.ends_with(", а не только администраторы.\r\nВыберите другую папку."))
        << refusal.text;
    photograph(refusal.window, "installer-path-refused");
    answerAndWait(refusal, IDOK);
    EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
    EXPECT_FALSE(exists(parent + "\\Apps"));

    // The users may only add folders there now.
    ASSERT_NO_FATAL_FAILURE(setPermissions(
        parent, L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;;0x4;;;AU)(A;OICI;0x1200a9;;;BU)"));
    HWND step3 = copyTo(step2, destDir);
    for (const std::string &path : {parent + "\\Apps", destDir, destDir + "\\UninstallZOLVAN.exe",
                                    destDir + "\\zolvan.exe"}) {
        expectProgramFolderPermissions(path);
    }
    // Registered with its files; leaving now keeps a complete installation.
    expectRegistryFor(destDir);
    click(control(step3, Command1));
    expectEnd(0);
}

// A destination typed with a trailing "\" is found as the existing folder
// (no question), and gives paths with a doubled separator; payload files of
// an earlier copy that are hidden and read-only are written over, and one
// that is a hard link is replaced, never written through into the file it
// shares its bytes with.
TEST_F(InstallerTest, ExistingDestinationWithTrailingSeparatorAndProtectedFiles) {
    const std::string destDir = kDestDir + "\\";
    ASSERT_NO_FATAL_FAILURE(makeTrustedFolder(kDestDir));
    for (const char *program : {"\\zolvan.exe", "\\UninstallZOLVAN.exe"}) {
        writeBytes(kDestDir + program, "an earlier copy");
    }
    const std::string readme = kDestDir + "\\Readme.txt";
    writeBytes(readme, "an older text");
    const DWORD hiddenReadOnly = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;
    ASSERT_TRUE(SetFileAttributesW(win::widen(readme).c_str(), hiddenReadOnly));
    const std::string elsewhere = folder_ + "\\notes.txt";
    writeBytes(elsewhere, "a file of its own elsewhere");
    ASSERT_TRUE(CreateHardLinkW(win::widen(kDestDir + "\\License.txt").c_str(),
                                win::widen(elsewhere).c_str(), nullptr));
    install({}, false, destDir);

    EXPECT_EQ(readBytes(elsewhere), "a file of its own elsewhere");
    expectRegistryFor(destDir);
    EXPECT_TRUE(readBytes(readme) == payloadItem(installer(), 103));
    EXPECT_TRUE(readBytes(kDestDir + "\\License.txt") == payloadItem(installer(), 104));
    // Written as any payload file is: the uninstaller can delete it again.
    EXPECT_EQ(GetFileAttributesW(win::widen(readme).c_str()) & hiddenReadOnly, 0u);
}

// The payload files written into the root of drive C, removed at the end.
class FilesInDriveRoot {
public:
    ~FilesInDriveRoot() {
        for (const char *name :
             {"zolvan.exe", "Help.chm", "Readme.txt", "License.txt", "UninstallZOLVAN.exe"}) {
            DeleteFileW(win::widen(std::string("C:\\") + name).c_str());
        }
    }
};

TEST_F(InstallerTest, DriveRootIsFoundAsAnExistingDestination) {
    const FilesInDriveRoot written;
    HWND step2 = acceptAndGoOn(start());
    setText(control(step2, Text1), "C:\\");
    click(control(step2, Command2));
    waitUntil([&] {
        return hasDialog(worker_.id()) ||
               std::ranges::any_of(topWindows(worker_.id(), kStepClass),
                                   [](HWND window) { return caption(window).ends_with("Шаг 3"); });
    });
    ASSERT_FALSE(hasDialog(worker_.id())) << "the root of drive C was taken as missing";
    HWND step3 = waitForStep(3);
    EXPECT_TRUE(readBytes("C:\\Readme.txt") == payloadItem(installer(), 103));
    click(control(step3, Command1));
    expectEnd(0);
}

// A level someone made while the question was asked is theirs: refused,
// nothing installed below it, whether it is the last level or the first of
// two.
TEST_F(InstallerTest, ALevelMadeByOthersWhileAskedIsRefused) {
    struct Case {
        const char *name;
        std::string destDir;
        std::string madeMeanwhile;
    };
    const std::string parent = folder_ + "\\Apps";
    const Case cases[] = {
        {"the last level", kDestDir, kDestDir},
        {"the first of two levels", parent + "\\ZOLVAN", parent},
    };
    HWND step2 = acceptAndGoOn(start());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setText(control(step2, Text1), c.destDir);
        click(control(step2, Command2));
        const MessageBoxView question = nextBox();
        ASSERT_EQ(question.text, "Такая папка не существует. Создать?");
        ASSERT_NO_FATAL_FAILURE(makeTrustedFolder(c.madeMeanwhile));
        answerAndWait(question, IDOK);
        const MessageBoxView refusal = nextBox();
        EXPECT_EQ(refusal.text, "В папку \"" + c.destDir +
                                    "\" программа не будет установлена: папку \"" +
                                    c.madeMeanwhile +
                                    "\" на пути к ней кто-то создал, пока шла установка.\r\n"
                                    "Выберите другую папку.");
        answerAndWait(refusal, IDOK);
        EXPECT_TRUE(IsWindow(step2)) << "step 2 must stay";
        EXPECT_EQ(folderEntries(c.madeMeanwhile), std::vector<std::string>{});
        EXPECT_FALSE(registryKeyExists(kUninstallKey));
    }
}

// A folder that cannot be made is named, with the system's reason.
TEST_F(InstallerTest, AFolderThatCannotBeMadeIsExplainedInWords) {
    HWND step2 = acceptAndGoOn(start());
    const std::string file = folder_ + "\\a file";
    writeBytes(file, "not a folder");
    setText(control(step2, Text1), file + "\\ZOLVAN");
    click(control(step2, Command2));
    answerAndWait(nextBox(), IDOK); // "Создать?"
    expectUndoneAndStayed(nextBox(), step2, "Не удалось создать папку \"" + file + "\\ZOLVAN\": ");
}

} // namespace
} // namespace zolvan::e2e
