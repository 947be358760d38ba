// The fixed contract between the installer and the uninstaller: what the
// installer writes where, which shortcuts and registry values it makes and
// which library ends up in the system folder. The uninstaller removes the
// same set by the same names.
//
// Path rule: a path is a folder value followed directly by a name constant
// that begins with "\". Nothing is added, removed or normalised, so a folder
// typed with a trailing "\" gives a doubled separator, which Windows accepts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvan::setup {

// File-name constants; each begins with the separator.
inline constexpr std::string_view kCalculatorFile = "\\zolvan.exe";
inline constexpr std::string_view kHelpFile = "\\Help.chm";
inline constexpr std::string_view kReadmeFile = "\\Readme.txt";
inline constexpr std::string_view kLicenceFile = "\\License.txt";
inline constexpr std::string_view kUninstallerFile = "\\UninstallZOLVAN.exe";
inline constexpr std::string_view kToolkitFile = "\\VB5StKit.dll";

// "\zolvan.exe" -> "zolvan.exe": for texts that show a file's bare name.
constexpr std::string_view bareName(std::string_view nameConstant) {
    return nameConstant.starts_with('\\') ? nameConstant.substr(1) : nameConstant;
}

// folder + nameConstant, exactly.
std::string joinPath(std::string_view folder, std::string_view nameConstant);

// The product's own folder, below Program Files or a folder picked with Browse.
inline constexpr std::string_view kProductFolder = "\\ZOLVAN";
// The designed destination, which defaultDestDir gives on a standard Windows.
inline constexpr std::string_view kDefaultDestDir = "C:\\Program Files\\ZOLVAN";

// The system's Program Files folder with the product's folder.
std::string defaultDestDir(std::string_view programFilesFolder);

// A folder picked with Browse gets the product's own sub-folder; a cancelled
// dialog (empty pick) gives "\ZOLVAN".
std::string destDirFromPickedFolder(std::string_view picked);

// One trailing "\" removed, if there is one: "A:\" gives "A:", "C:\x\\" gives
// "C:\x\". Gives the uninstaller's installDir.
std::string trimOneTrailingSeparator(std::string_view folder);

// Payload items carried inside the installer, as resources of the type
// "CUSTOM" in this language.
inline constexpr int kPayloadLanguage = 1049; // Russian

enum class PayloadItem : int {
    Calculator = 101,
    Help = 102,
    Readme = 103,
    Licence = 104,
    Uninstaller = 105,
    Toolkit = 106,
};

// Nothing is written beside the installer: the licence is shown from the
// payload and the shortcut library goes to a private folder of the installer
// and into the system folder.
struct PayloadEntry {
    PayloadItem item;
    std::string_view fileName;
    bool copiedToDestDir; // by step 2, in table order
};

inline constexpr std::array<PayloadEntry, 6> kPayload = {{
    {PayloadItem::Calculator, kCalculatorFile, true},
    {PayloadItem::Help, kHelpFile, true},
    {PayloadItem::Readme, kReadmeFile, true},
    {PayloadItem::Licence, kLicenceFile, true},
    {PayloadItem::Uninstaller, kUninstallerFile, true},
    {PayloadItem::Toolkit, kToolkitFile, false},
}};

const PayloadEntry &payloadEntry(PayloadItem item);

// Where one payload item is written, and the item's resource id.
struct PayloadWrite {
    PayloadItem item;
    std::string path;
};

// Step 2: the five files in the destination folder, in copying order.
std::vector<PayloadWrite> destDirWrites(std::string_view destDir);

// A payload file is written under its name with kTemporarySuffix and renamed
// once whole; a file it replaces keeps its name with kBackupSuffix until the
// step has completed. Files of these names are the setup's own: what a killed
// run left of them is removed by the next run and by the uninstaller.
inline constexpr std::string_view kTemporarySuffix = ".zolvan-new";
inline constexpr std::string_view kBackupSuffix = ".zolvan-old";

// Both such names of each of the five files in `folder`.
std::vector<std::string> workFiles(std::string_view folder);

// Shortcuts. Folders are given as relative to the Programs folder of the
// Start menu ("" is that folder itself); the shortcut library puts them in
// the all-users folders of this per-machine install.
inline constexpr std::string_view kShortcutName = "Shortcut to ZOLVAN";
inline constexpr std::string_view kShortcutArguments = "";

enum class ShortcutOption { Desktop, Programs, Startup };

struct ShortcutPlace {
    ShortcutOption option;
    std::string_view folder;
};

// In call order. The desktop is tried by its English and its Russian name.
inline constexpr std::array<ShortcutPlace, 4> kShortcutPlaces = {{
    {ShortcutOption::Desktop, "..\\..\\Desktop"},
    {ShortcutOption::Desktop, "..\\..\\Рабочий стол"},
    {ShortcutOption::Programs, ""},
    {ShortcutOption::Startup, "\\Startup"},
}};

struct ShortcutOptions {
    bool desktop = false;
    bool programs = false;
    bool startup = false;
};

struct ShortcutCall {
    std::string_view folder;
    std::string_view name;
    std::string target;
    std::string_view arguments;
    bool operator==(const ShortcutCall &) const = default;
};

// The shortcut calls for the ticked options, in call order.
std::vector<ShortcutCall> shortcutCalls(const ShortcutOptions &ticked, std::string_view destDir);

struct ShortcutRemoval {
    std::string_view folder;
    std::string_view name;
    bool operator==(const ShortcutRemoval &) const = default;
};

// Every place the installer may have used, whatever was ticked.
std::array<ShortcutRemoval, kShortcutPlaces.size()> shortcutRemovals();

// Registry, all under HKEY_LOCAL_MACHINE.
inline constexpr std::string_view kProgramKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\ZOLVAN";
inline constexpr std::string_view kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOLVAN";
// Under the program key: the installed calculator's path.
inline constexpr std::string_view kProgramValue = "ZOLVAN";

// What a value holds: fixed text, or destDir joined with a name constant.
enum class RegistryData { Text, DestDirPath, QuotedDestDirPath };

struct RegistryValueRule {
    std::string_view key;
    std::string_view name;
    RegistryData data;
    std::string_view text; // the text itself, or the name constant
};

// In writing order. UninstallString is run by the system as a command line,
// so the path is quoted: unquoted, a path with a space would let a planted
// C:\Program.exe run with administrator rights.
inline constexpr std::array<RegistryValueRule, 3> kRegistryValues = {{
    {kProgramKey, kProgramValue, RegistryData::DestDirPath, kCalculatorFile},
    {kUninstallKey, "DisplayName", RegistryData::Text, "ZOLVAN(только удаление)"},
    {kUninstallKey, "UninstallString", RegistryData::QuotedDestDirPath, kUninstallerFile},
}};

struct RegistryStringValue {
    std::string_view name;
    std::string data;
    bool operator==(const RegistryStringValue &) const = default;
};

// One key: created (or opened), then given its string values in order.
struct RegistryKeyWrite {
    std::string_view key;
    std::vector<RegistryStringValue> values;
};

std::vector<RegistryKeyWrite> registryPlan(std::string_view destDir);

// The folder an "UninstallString" names: "\"<folder>\\UninstallZOLVAN.exe\"",
// quoted or not; nothing for any other command.
std::optional<std::string> installFolderOfEntry(std::string_view uninstallString);

// The uninstaller deletes both keys whole, in this order.
inline constexpr std::array<std::string_view, 2> kRegistryKeysToDelete = {kProgramKey,
                                                                          kUninstallKey};

// The library that "Finish" writes into the system folder from the payload;
// an existing file there is left as it is.
PayloadWrite systemLibraryWrite(std::string_view systemDir);

// What the uninstaller deletes from its own folder itself, in order; the
// uninstaller's own file is left to its removal script.
inline constexpr std::array<std::string_view, 4> kUninstallerDeletedFiles = {
    kCalculatorFile, kHelpFile, kLicenceFile, kReadmeFile};
inline constexpr std::string_view kScriptDeletedFile = kUninstallerFile;

} // namespace zolvan::setup
