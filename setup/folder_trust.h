// Whether the installer may put the program into a folder: only into one
// that no one but the administrators can change, on a path whose folders no
// one else can take away and put their own in place of. The uninstall entry
// runs the uninstaller from there with administrator rights, so a folder
// someone else may write, own, remove or point elsewhere would let them run
// their own program as administrator.
#pragma once

#include "setup/folder_security.h"
#include "setup/refusal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvan::setup {

struct FolderRefusal {
    enum class Reason {
        ReparsePoint,    // the folder itself is a link to another place
        Owner,           // the folder itself is someone else's
        OthersMayChange, // someone else may change the folder itself
        AncestorOwner,   // a folder on the path to it is someone else's
        AncestorMayGo,   // someone else may delete or re-point a folder on the path
        ChildrenMayGo,   // in a folder on the path someone else may delete what it holds
    };
    Reason reason;
    std::string sid;      // the owner, or the first one else who may change it
    std::string folder{}; // the folder on the path; "" for the folder itself
    bool operator==(const FolderRefusal &) const = default;
};

// Why the folder itself is refused; nothing when only `administrators` can
// change it.
std::optional<FolderRefusal> folderRefusal(const FolderSecurity &security,
                                           const Sids &administrators);

// A folder on the path to the destination, as read from itself (a link is
// not followed).
struct FolderOnPath {
    std::string path;
    FolderSecurity security;
};

// Why a destination below `above` is refused: `above` holds the existing
// folders over the destination (or over its first level still to be made),
// nearest first, up to the root. Each must be the administrators' own, and
// no one else may delete it, change its permissions or owner, re-point it if
// it is a link, or delete what it holds: any of that lets them put a folder
// of their own where the program was. Adding folders (as the root of a
// system drive lets the users) is harmless.
std::optional<FolderRefusal> pathRefusal(const std::vector<FolderOnPath> &above,
                                         const Sids &administrators);

// A program folder is only a full path on a drive of this computer:
// "C:\Program Files\ZOLVAN". Why `path` is not, in the user's words
// ("это не полный путь ..."); nothing when its form is one.
std::optional<std::string> destinationFormRefusal(std::string_view path);

// The drive a destination lies on, as the system reports its root.
enum class DriveKind { Fixed, Removable, Remote, Optical, RamDisk, Missing, Unknown };

// The system's own folders, which no program folder may be.
enum class SystemFolder { Windows, System, ProgramFiles };

// What the system says of a destination of a full path.
struct DestinationFacts {
    DriveKind drive = DriveKind::Fixed;
    // The drive the folder really lies on when a link on its path leads to
    // another one than typed ("R:", or the folder a volume is mounted in);
    // "" for the typed one.
    std::string realDrive;
    std::optional<SystemFolder> systemFolder; // which one the destination is
    enum class Kind { Missing, Folder, NotAFolder } kind = Kind::Missing;
    std::vector<std::string> entries; // the names in it, when it is a folder
    bool entryFolder = false;         // the uninstall entry names it
};

// Why the installer will not install there, in the user's words; nothing
// when it may. An existing folder is taken only when installing there
// replaces nothing but this program's own files: one that holds a readme,
// licence or help file without this program's calculator and uninstaller
// belongs to another program, unless the uninstall entry names it.
std::optional<std::string> destinationRefusal(std::string_view path, const DestinationFacts &facts);

// The user's text: which folder, why, and what to do. `who` names the SID
// (an account name where the system knows one).
std::string folderRefusalText(std::string_view path, const FolderRefusal &refusal,
                              std::string_view who);
// Only the why: "ее владелец — ..., а не администраторы".
std::string folderRefusalReason(const FolderRefusal &refusal, std::string_view who);
// The text around a reason.
std::string folderRefusalText(std::string_view path, std::string_view reason);
// The refusal of the program folder `path` for `reason`.
Refusal folderRefused(std::string_view path, std::string reason);

// The folders to create, top down, for `path` to exist, given which of them
// exist already: each missing level, never a drive or share root.
std::vector<std::string> missingLevels(std::string_view path,
                                       const std::function<bool(const std::string &)> &exists);

// The folders above `path`, nearest first, up to its root: "C:\a\b" gives
// "C:\a" and "C:\"; a root or a bare name gives none.
std::vector<std::string> foldersAbove(std::string_view path);

// The folder `path` lies in as far as it exists: `path` itself, or the
// nearest folder above it that `exists`; "" when none does.
std::string nearestExistingFolder(std::string_view path,
                                  const std::function<bool(const std::string &)> &exists);

// Whether two spellings name one path: letter case (of ASCII letters),
// doubled and trailing separators and a "\\?\" prefix aside.
bool samePathText(std::string_view a, std::string_view b);

// A path of the system's "\\?\" form in its plain spelling:
// "\\?\C:\ZOLVAN" is "C:\ZOLVAN", "\\?\UNC\server\share" is
// "\\server\share"; any other path, a volume's "\\?\Volume{...}" too,
// as it is.
std::string plainPath(std::string_view path);

} // namespace zolvan::setup
