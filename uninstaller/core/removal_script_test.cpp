#include "uninstaller/core/removal_script.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zolvan {
namespace {

ScriptInputs inputsFor(std::string installDir, bool runtime, bool toolkit) {
    ScriptInputs inputs{{std::move(installDir), "C:\\windows\\system32", "C:\\users\\Иван\\Temp"},
                        "zolvan-1f2e"};
    inputs.removeRuntime = runtime;
    inputs.removeToolkit = toolkit;
    return inputs;
}

TEST(RemovalScript, WholeTextWithBothLibrariesGivenUp) {
    EXPECT_EQ(removalScriptLines(inputsFor("C:\\Program Files\\ZOLVAN", true, true)),
              (std::vector<std::string>{
                  "@echo off",
                  "cd /d \"C:\\users\\Иван\\Temp\"",
                  "del \"C:\\windows\\system32\\msvbvm60.dll\"",
                  "del \"C:\\windows\\system32\\VB5StKit.dll\"",
                  "set attempt=0",
                  ":try",
                  "del \"C:\\Program Files\\ZOLVAN\\UninstallZOLVAN.exe\"",
                  "if not exist \"C:\\Program Files\\ZOLVAN\\UninstallZOLVAN.exe\" goto removed",
                  "set /a attempt+=1",
                  "if %attempt% geq 300 goto removed",
                  "ping -n 2 127.0.0.1 >nul",
                  "goto try",
                  ":removed",
                  "rd \"C:\\Program Files\\ZOLVAN\"",
                  "del \"C:\\users\\Иван\\Temp\\zolvan-1f2e\\delprog.bat\" & start \"\" /b cmd "
                  "/c \"ping -n 3 127.0.0.1 >nul & rd zolvan-1f2e\"",
              }));
}

TEST(RemovalScript, DeletesOnlyTheLibrariesGivenUpRuntimeFirst) {
    struct Case {
        bool runtime, toolkit;
        std::vector<std::string> libraryLines;
    };
    const std::vector<Case> cases = {
        {false, false, {}},
        {true, false, {"del \"C:\\windows\\system32\\msvbvm60.dll\""}},
        {false, true, {"del \"C:\\windows\\system32\\VB5StKit.dll\""}},
        {true,
         true,
         {"del \"C:\\windows\\system32\\msvbvm60.dll\"",
          "del \"C:\\windows\\system32\\VB5StKit.dll\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.runtime << c.toolkit);
        const auto lines = removalScriptLines(inputsFor("D:\\Z", c.runtime, c.toolkit));
        // Between the change of folder and the retry loop.
        const std::vector<std::string> between(lines.begin() + 2, lines.end() - 11);
        EXPECT_EQ(between, c.libraryLines);
        EXPECT_EQ(lines[2 + c.libraryLines.size()], "set attempt=0");
    }
}

TEST(RemovalScript, QuotesEveryInstallFolderAndDoublesPercent) {
    struct Case {
        const char *installDir;
        const char *quoted; // the folder as the script writes it
    };
    const std::vector<Case> cases = {
        {"C:\\Program Files\\ZOLVAN", "\"C:\\Program Files\\ZOLVAN"},
        {"C:\\Мои & 100% сварка (x)", "\"C:\\Мои & 100%% сварка (x)"},
        {"C:\\a^b\\%PATH%", "\"C:\\a^b\\%%PATH%%"},
        {"C:\\Сварка\\My Tools", "\"C:\\Сварка\\My Tools"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.installDir);
        const auto lines = removalScriptLines(inputsFor(c.installDir, false, false));
        const std::string q = c.quoted;
        EXPECT_EQ(lines[4], "del " + q + "\\UninstallZOLVAN.exe\"");
        EXPECT_EQ(lines[5], "if not exist " + q + "\\UninstallZOLVAN.exe\" goto removed");
        EXPECT_EQ(lines[11], "rd " + q + "\"");
    }
}

TEST(RemovalScript, ReachesADriveRootAndNeverRemovesIt) {
    const auto lines = removalScriptLines(inputsFor("C:", false, false));
    EXPECT_EQ(lines[4], "del \"C:\\UninstallZOLVAN.exe\"");
    EXPECT_EQ(lines[5], "if not exist \"C:\\UninstallZOLVAN.exe\" goto removed");
    EXPECT_EQ(lines[10], ":removed");
    EXPECT_TRUE(lines[11].starts_with("del \"C:\\users\\Иван\\Temp\\zolvan-1f2e\\delprog.bat\""));
    EXPECT_EQ(lines.size(), 12u);
}

TEST(RemovalScript, BoundsTheAttemptsAndDoublesPercentInTheTemporaryFolder) {
    ScriptInputs inputs = inputsFor("D:\\Z", false, false);
    inputs.folders.tempDir = "C:\\Temp\\100%";
    inputs.deleteAttempts = 2;
    const auto lines = removalScriptLines(inputs);
    EXPECT_EQ(lines[1], "cd /d \"C:\\Temp\\100%%\"");
    EXPECT_EQ(lines[7], "if %attempt% geq 2 goto removed");
    EXPECT_TRUE(lines.back().starts_with("del \"C:\\Temp\\100%%\\zolvan-1f2e\\delprog.bat\" &"));
}

TEST(RemovalScript, RefusesAFolderNameThatIsNotPlain) {
    for (const char *name : {"", "a b", "a&b", "..", "Папка", "a\\b"}) {
        SCOPED_TRACE(name);
        ScriptInputs inputs = inputsFor("D:\\Z", false, false);
        inputs.scriptFolderName = name;
        EXPECT_THROW(removalScriptLines(inputs), std::invalid_argument);
    }
}

TEST(RemovalScript, ScriptPathAddsOneSeparator) {
    EXPECT_EQ(scriptPath("C:\\Temp\\", "x1"), "C:\\Temp\\x1\\delprog.bat");
    EXPECT_EQ(scriptPath("C:\\Temp", "x1"), "C:\\Temp\\x1\\delprog.bat");
}

TEST(SpellFolders, UsesTheSpellingsAndStopsAtAPathWithNone) {
    std::vector<std::string> asked;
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
    EXPECT_EQ(spelled.folders.systemDir, "C:\\windows\\system32");
    EXPECT_EQ(spelled.folders.tempDir, "C:\\Temp");

    asked.clear();
    const SpelledFolders root = spellFolders({"C:", "C:\\ǅ", "C:\\Temp"}, spell);
    EXPECT_EQ(asked, (std::vector<std::string>{"C:\\", "C:\\ǅ"}));
    EXPECT_EQ(root.folders.installDir, "C:");
    EXPECT_EQ(root.unspellable, "C:\\ǅ");
}

} // namespace
} // namespace zolvan
