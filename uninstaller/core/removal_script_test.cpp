/*
 * Checks the text that removalScriptLines produces, the command that starts the script, the
 * script's path, the folder spelling, and which leftover script folders count as stale. Most tests
 * index into the returned lines, so they pin down the layout: three head lines, an optional
 * library line, then thirteen lines of retry loop and self-removal. For a drive root the rd of the
 * install folder is left out. inputsFor builds the same system and temporary folders each time and
 * varies only the install folder and the library answer.
 */
#include "uninstaller/core/removal_script.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zolvan::uninstaller {
namespace {

// Fixed system folder, temporary folder and script folder name; deleteAttempts keeps its default
// of kDeleteAttempts, which gives the 86400 in the whole-text test.
ScriptInputs inputsFor(std::string installDir, bool toolkit) {
    ScriptInputs inputs{{std::move(installDir), "C:\\windows\\system32", "C:\\windows\\Temp"},
                        "zolvan-1f2e"};
    inputs.removeToolkit = toolkit;
    return inputs;
}

// The library line comes right after the head. Each failed delete adds one to the counter and
// pauses with a two-echo ping. The last line deletes the script and, on that same line, starts a
// detached interpreter. That interpreter waits, removes the script's folder, and tries the rd once
// more after a longer pause if the folder is still there. Its paths reach it through variables
// read as !VAR! with /v:on, so characters in them are not parsed again.
TEST(RemovalScript, WholeTextWithTheLibraryGivenUp) {
    EXPECT_EQ(removalScriptLines(inputsFor("C:\\Program Files\\ZOLVAN", true)),
              (std::vector<std::string>{
                  "@echo off",
                  "setlocal EnableExtensions DisableDelayedExpansion",
                  "cd /d \"C:\\windows\\system32\"",
                  "del \"C:\\windows\\system32\\VB5StKit.dll\"",
                  "set attempt=0",
                  ":try",
                  "del /f \"C:\\Program Files\\ZOLVAN\\UninstallZOLVAN.exe\"",
                  "if not exist \"C:\\Program Files\\ZOLVAN\\UninstallZOLVAN.exe\" goto removed",
                  "set /a attempt+=1",
                  "if %attempt% geq 86400 goto removed",
                  "\"C:\\windows\\system32\\PING.EXE\" -n 2 127.0.0.1 >nul",
                  "goto try",
                  ":removed",
                  "rd \"C:\\Program Files\\ZOLVAN\"",
                  "set \"ZOLVAN_PING=C:\\windows\\system32\\PING.EXE\"",
                  "set \"ZOLVAN_FOLDER=C:\\windows\\Temp\\zolvan-1f2e\"",
                  "del \"C:\\windows\\Temp\\zolvan-1f2e\\delprog.bat\" & start \"\" /b "
                  "\"C:\\windows\\system32\\cmd.exe\" /d /v:on /s /c \"\"!ZOLVAN_PING!\" -n 3 "
                  "127.0.0.1 >nul & rd \"!ZOLVAN_FOLDER!\" 2>nul & if exist \"!ZOLVAN_FOLDER!\" "
                  "(\"!ZOLVAN_PING!\" -n 11 127.0.0.1 >nul & rd \"!ZOLVAN_FOLDER!\")\"",
              }));
}

TEST(RemovalScript, DeletesTheLibraryOnlyWhenGivenUp) {
    struct Case {
        bool toolkit;
        std::vector<std::string> libraryLines;
    };
    const std::vector<Case> cases = {
        {false, {}},
        {true, {"del \"C:\\windows\\system32\\VB5StKit.dll\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.toolkit);
        const auto lines = removalScriptLines(inputsFor("D:\\Z", c.toolkit));
        // Between the head and the retry loop.
        const std::vector<std::string> between(lines.begin() + 3, lines.end() - 13);
        EXPECT_EQ(between, c.libraryLines);
        // Whatever precedes it, the loop's counter is set right after the head and the optional
        // library line.
        EXPECT_EQ(lines[3 + c.libraryLines.size()], "set attempt=0");
    }
}

// A batch file expands %...% even inside quotes, so "100%" must be written "100%%" to survive. "!"
// stays as it is because delayed expansion is off. "&", "^" and parentheses do no harm inside the
// double quotes.
TEST(RemovalScript, QuotesEveryInstallFolderAndDoublesPercent) {
    struct Case {
        const char *installDir;
        const char *quoted; // the folder as the script writes it
    };
    const std::vector<Case> cases = {
        {"C:\\Program Files\\ZOLVAN", "\"C:\\Program Files\\ZOLVAN"},
        {"C:\\Мои & 100% сварка (x)", "\"C:\\Мои & 100%% сварка (x)"},
        {"C:\\a^b\\%PATH%", "\"C:\\a^b\\%%PATH%%"},
        {"C:\\Apps!\\ZOLVAN^1", "\"C:\\Apps!\\ZOLVAN^1"},
        {"C:\\Сварка\\My Tools", "\"C:\\Сварка\\My Tools"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.installDir);
        const auto lines = removalScriptLines(inputsFor(c.installDir, false));
        const std::string q = c.quoted;
        // With no library line, index 5 is the forced delete, 6 the existence check and 12 the rd
        // of the install folder.
        EXPECT_EQ(lines[5], "del /f " + q + "\\UninstallZOLVAN.exe\"");
        EXPECT_EQ(lines[6], "if not exist " + q + "\\UninstallZOLVAN.exe\" goto removed");
        EXPECT_EQ(lines[12], "rd " + q + "\"");
    }
}

// For "C:" the uninstaller's path gets exactly one separator. The rd line is dropped, so the ping
// variable moves up to index 12 and the script shrinks to 15 lines.
TEST(RemovalScript, ReachesADriveRootAndNeverRemovesIt) {
    const auto lines = removalScriptLines(inputsFor("C:", false));
    EXPECT_EQ(lines[5], "del /f \"C:\\UninstallZOLVAN.exe\"");
    EXPECT_EQ(lines[6], "if not exist \"C:\\UninstallZOLVAN.exe\" goto removed");
    EXPECT_EQ(lines[11], ":removed");
    EXPECT_TRUE(lines[12].starts_with("set \"ZOLVAN_PING="));
    EXPECT_EQ(lines.size(), 15u);
}

// Percent doubling also covers the system and temporary folders: in the cd, the pause, both
// variable assignments and the last line. The give-up bound comes from deleteAttempts.
TEST(RemovalScript, BoundsTheAttemptsAndDoublesPercentInTheSystemFolders) {
    ScriptInputs inputs = inputsFor("D:\\Z", false);
    inputs.folders.systemDir = "C:\\100%\\system32";
    inputs.folders.tempDir = "C:\\100%\\Temp";
    inputs.deleteAttempts = 2;
    const auto lines = removalScriptLines(inputs);
    EXPECT_EQ(lines[2], "cd /d \"C:\\100%%\\system32\"");
    // With 2 the loop makes at most two delete attempts with one pause between them, then jumps to
    // :removed.
    EXPECT_EQ(lines[8], "if %attempt% geq 2 goto removed");
    EXPECT_EQ(lines[9], "\"C:\\100%%\\system32\\PING.EXE\" -n 2 127.0.0.1 >nul");
    EXPECT_EQ(lines[13], "set \"ZOLVAN_PING=C:\\100%%\\system32\\PING.EXE\"");
    EXPECT_EQ(lines[14], "set \"ZOLVAN_FOLDER=C:\\100%%\\Temp\\zolvan-1f2e\"");
    EXPECT_TRUE(lines.back().starts_with("del \"C:\\100%%\\Temp\\zolvan-1f2e\\delprog.bat\" & "
                                         "start \"\" /b \"C:\\100%%\\system32\\cmd.exe\" "));
}

// Each name here is refused: empty, with a space, with "&", "..", Cyrillic letters, or a
// separator.
TEST(RemovalScript, RefusesAFolderNameThatIsNotPlain) {
    for (const char *name : {"", "a b", "a&b", "..", "Папка", "a\\b"}) {
        SCOPED_TRACE(name);
        ScriptInputs inputs = inputsFor("D:\\Z", false);
        inputs.scriptFolderName = name;
        EXPECT_THROW(removalScriptLines(inputs), std::invalid_argument);
    }
}

// The command runs the system folder's cmd.exe with /d (no AutoRun) and /v:off, in the system
// folder. With /s, /c strips only the outermost pair of quotes, so the quotes around the script
// path survive even when the path holds "&".
TEST(RemovalScript, StartsTheSystemsInterpreterWithoutAutoRunOrDelayedExpansion) {
    EXPECT_EQ(scriptCommand("C:\\windows\\system32", "C:\\windows\\Temp\\zolvan-1f2e\\delprog.bat"),
              (ScriptCommand{"C:\\windows\\system32\\cmd.exe",
                             "\"C:\\windows\\system32\\cmd.exe\" /d /v:off /s /c "
                             "\"\"C:\\windows\\Temp\\zolvan-1f2e\\delprog.bat\"\"",
                             "C:\\windows\\system32"}));
    // /s keeps the inner quotes whatever the path holds.
    EXPECT_EQ(
        scriptCommand("D:\\Win & Co\\system32", "D:\\Win & Co\\Temp\\x\\delprog.bat").commandLine,
        "\"D:\\Win & Co\\system32\\cmd.exe\" /d /v:off /s /c "
        "\"\"D:\\Win & Co\\Temp\\x\\delprog.bat\"\"");
    // A command line would expand "%" itself.
    EXPECT_THROW(scriptCommand("C:\\windows\\system32", "C:\\100%\\x\\delprog.bat"),
                 std::invalid_argument);
    // "%" is refused in the system folder too, not only in the script path.
    EXPECT_THROW(scriptCommand("C:\\%windir%\\system32", "C:\\x\\delprog.bat"),
                 std::invalid_argument);
}

TEST(RemovalScript, ScriptPathAddsOneSeparator) {
    // A separator is added only when tempDir lacks one, so both spellings give the same path.
    EXPECT_EQ(scriptPath("C:\\Temp\\", "x1"), "C:\\Temp\\x1\\delprog.bat");
    EXPECT_EQ(scriptPath("C:\\Temp", "x1"), "C:\\Temp\\x1\\delprog.bat");
}

TEST(SpellFolders, UsesTheSpellingsAndStopsAtAPathWithNone) {
    std::vector<std::string> asked;
    // Records every path asked. It returns a short name for one folder, nothing for anything under
    // "C:\ǅ", and the path itself otherwise.
    const PathSpelling spell = [&](const std::string &path) -> std::optional<std::string> {
        asked.push_back(path);
        if (path == "C:\\Сварка") {
            return "C:\\9D3A~1";
        }
        if (path.starts_with("C:\\ǅ")) {
            return std::nullopt;
        }
        return path;
    };

    const SpelledFolders spelled =
        spellFolders({"C:\\Сварка", "C:\\windows\\system32\\", "C:\\Temp\\"}, spell);
    EXPECT_FALSE(spelled.unspellable);
    EXPECT_EQ(spelled.folders.installDir, "C:\\9D3A~1");
    // Trailing separators are dropped from the stored results even though the spelling returned
    // the path as it was given.
    EXPECT_EQ(spelled.folders.systemDir, "C:\\windows\\system32");
    EXPECT_EQ(spelled.folders.tempDir, "C:\\Temp");

    asked.clear();
    // A drive root is asked about as "C:\" but stored as "C:". After the first path with no
    // spelling, no later folder is asked, and that path is returned in unspellable.
    const SpelledFolders root = spellFolders({"C:", "C:\\ǅ", "C:\\Temp"}, spell);
    EXPECT_EQ(asked, (std::vector<std::string>{"C:\\", "C:\\ǅ"}));
    EXPECT_EQ(root.folders.installDir, "C:");
    EXPECT_EQ(root.unspellable, "C:\\ǅ");
}

// Only a folder of the private folders' names, no link, made by an
// administrator with their permissions alone, holding a script that never
// started (or one long over), is an earlier run's to remove.
TEST(StaleScriptFolders, OnlyAnEarlierRunsUnstartedOrLongOverScriptGoes) {
    using namespace std::chrono_literals;
    // The baseline security that lets a folder go; each refused case below changes exactly one
    // part of it through with.
    const setup::FolderSecurity ours{
        false, "S-1-5-32-544",
        std::vector<setup::AccessGrant>{{"S-1-5-18", 0x1F01FF}, {"S-1-5-32-544", 0x1F01FF}}, true};
    // Copies the baseline and applies one change, so every refused case differs from an accepted
    // folder in one way only.
    const auto with = [&](auto change) {
        setup::FolderSecurity security = ours;
        change(security);
        return security;
    };
    // "zolvan" and twelve lowercase letters or digits; the same name one character short, or with
    // capitals, is refused.
    const std::string name = "zolvan0a1b2c3d4e5f";
    struct Case {
        const char *what;
        ScriptFolder folder;
        bool stale;
    };
    // Age matters only for a started script: delprog.bat at 5 s may still be running and stays,
    // while at 49 h it is past kScriptLongestLife of 48 h and goes. An unstarted script or an
    // empty folder goes at any age. Any other entry keeps the folder.
    const Case cases[] = {
        {"never started", {name, ours, {"delprog.new"}, 5s}, true},
        {"made, the script not yet written", {name, ours, {}, 5s}, true},
        {"started a moment ago", {name, ours, {"delprog.bat"}, 5s}, false},
        {"started and long over", {name, ours, {"delprog.bat"}, 49h}, true},
        {"the installer's library", {name, ours, {"VB5StKit.dll"}, 49h}, false},
        {"something else besides", {name, ours, {"delprog.new", "other.txt"}, 49h}, false},
        {"another name", {"zolvan0a1b2c3d4e5", ours, {"delprog.new"}, 5s}, false},
        {"capitals", {"zolvan0A1B2C3D4E5F", ours, {"delprog.new"}, 5s}, false},
        {"a link", {name, with([](auto &s) { s.reparsePoint = true; }), {}, 5s}, false},
        {"a user's", {name, with([](auto &s) { s.owner = "S-1-5-21-1-2-3-1001"; }), {}, 5s}, false},
        {"inheriting", {name, with([](auto &s) { s.protectedDacl = false; }), {}, 5s}, false},
        {"users may read it",
         {name,
          with([](auto &s) {
              // One more grant to a further SID makes the DACL more than the private folder's own,
              // which is refused.
              s.grants->push_back({"S-1-5-32-545", 0x1200A9});
          }),
          {},
          5s},
         false},
        {"no DACL", {name, with([](auto &s) { s.grants.reset(); }), {}, 5s}, false},
    };
    for (const Case &c : cases) {
        // The accepted cases require the baseline owner to be among the SIDs that
        // administrativeSids returns on the machine running the test.
        EXPECT_EQ(isStaleScriptFolder(c.folder, setup::administrativeSids()), c.stale) << c.what;
    }
}

} // namespace
} // namespace zolvan::uninstaller
