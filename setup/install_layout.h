// The fixed contract between the installer and the uninstaller: what the
// installer writes where, which shortcuts and registry values it makes and
// which libraries end up in the system folder. The uninstaller removes the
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
inline constexpr std::string_view kRuntimeFile = "\\msvbvm60.dll";

// "\zolvan.exe" -> "zolvan.exe": for texts that show a file's bare name.
constexpr std::string_view bareName(std::string_view nameConstant) {
    return nameConstant.starts_with('\\') ? nameConstant.substr(1) : nameConstant;
}

// folder + nameConstant, exactly.
std::string joinPath(std::string_view folder, std::string_view nameConstant);

inline constexpr std::string_view kDefaultDestDir = "C:\\Program Files\\ZOLVAN";

// A folder picked with Browse gets the product's own sub-folder; a cancelled
// dialog (empty pick) gives "\ZOLVAN".
std::string destDirFromPickedFolder(std::string_view picked);

// One trailing "\" removed, if there is one: "A:\" gives "A:", "C:\x\\" gives
// "C:\x\". Gives the installer's setupDir and the uninstaller's installDir.
std::string trimOneTrailingSeparator(std::string_view folder);
std::string setupDirFromProgramFolder(std::string_view programFolder);

// Payload items carried inside the installer, as resources of this type and
// language.
inline constexpr std::string_view kPayloadType = "CUSTOM";
inline constexpr int kPayloadLanguage = 1049; // Russian

enum class PayloadItem : int {
    Calculator = 101,
    Help = 102,
    Readme = 103,
    Licence = 104,
    Uninstaller = 105,
    Toolkit = 106,
};

struct PayloadEntry {
    PayloadItem item;
    std::string_view content; // for messages about the item
    std::string_view fileName;
    bool writtenToSetupDir; // whenever step 1 is shown
    bool copiedToDestDir;   // by step 2, in table order
};

inline constexpr std::array<PayloadEntry, 6> kPayload = {{
    {PayloadItem::Calculator, "the calculator program", kCalculatorFile, false, true},
    {PayloadItem::Help, "the calculator's help file", kHelpFile, false, true},
    {PayloadItem::Readme, "readme text", kReadmeFile, false, true},
    {PayloadItem::Licence, "licence text", kLicenceFile, true, true},
    {PayloadItem::Uninstaller, "the uninstaller program", kUninstallerFile, false, true},
    {PayloadItem::Toolkit, "the shortcut library", kToolkitFile, true, false},
}};

const PayloadEntry &payloadEntry(PayloadItem item);

// Where one payload item is written, and the item's resource id.
struct PayloadWrite {
    PayloadItem item;
    std::string path;
};

// Step 1: the licence and the shortcut library beside the installer.
std::vector<PayloadWrite> setupDirWrites(std::string_view setupDir);
// Step 2: the five files in the destination folder, in copying order.
std::vector<PayloadWrite> destDirWrites(std::string_view destDir);

// Shortcuts. Folders are relative to the user's Programs folder of the Start
// menu; "" is that folder itself.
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
enum class RegistryRoot { LocalMachine };
inline constexpr RegistryRoot kRegistryRoot = RegistryRoot::LocalMachine;

inline constexpr std::string_view kProgramKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\ZOLVAN";
inline constexpr std::string_view kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOLVAN";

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
    {kProgramKey, "ZOLVAN", RegistryData::DestDirPath, kCalculatorFile},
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

// The uninstaller deletes both keys whole, in this order.
inline constexpr std::array<std::string_view, 2> kRegistryKeysToDelete = {kProgramKey,
                                                                          kUninstallKey};

// Libraries that end up in the system folder: moved, never copied, from
// beside the installer; a move never replaces an existing file.
struct SystemLibrary {
    std::string_view fileName;
    std::optional<PayloadItem> payload; // none: expected beside the installer
};

inline constexpr std::array<SystemLibrary, 2> kSystemLibraries = {{
    {kRuntimeFile, std::nullopt},
    {kToolkitFile, PayloadItem::Toolkit},
}};

struct FileMove {
    std::string from;
    std::string to;
    bool operator==(const FileMove &) const = default;
};

// In the order of kSystemLibraries.
std::vector<FileMove> libraryMoves(std::string_view setupDir, std::string_view systemDir);

// What the uninstaller deletes from its own folder itself, in order; the
// uninstaller's own file is left to its removal script.
inline constexpr std::array<std::string_view, 4> kUninstallerDeletedFiles = {
    kCalculatorFile, kHelpFile, kLicenceFile, kReadmeFile};
inline constexpr std::string_view kScriptDeletedFile = kUninstallerFile;

} // namespace zolvan::setup
