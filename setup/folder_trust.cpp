/*
 * Judges whether a chosen install folder and the folders above it may be trusted, and turns each
 * refusal into the Russian text shown to the user. Path handling is purely textual: roots of
 * drive, drive-relative, UNC and rooted paths are measured, trailing separators dropped and
 * parents found without touching the disk, and only missingLevels and nearestExistingFolder
 * consult a caller-supplied exists callback. The security checks take FolderSecurity values and
 * the destination check takes DestinationFacts, both gathered by the caller.
 */
#include "setup/folder_trust.h"

#include "setup/install_layout.h"

#include <algorithm>

namespace zolvan::setup {
namespace {

// What lets someone take a folder away, or give themselves the right to.
constexpr std::uint32_t kRemovesFolder =
    kDelete | kWriteDac | kWriteOwner | kGenericAll | kGenericWrite;
// A link is re-pointed by writing its data.
constexpr std::uint32_t kRepointsLink = kWriteData | kWriteAttributes;
// What lets someone delete or rename what a folder holds.
constexpr std::uint32_t kRemovesChildren = kDeleteChild | kGenericAll;

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Where the root ends: "C:\" (3), "C:" (2), "\\server\share\" or "\" (1).
std::size_t rootLength(std::string_view path) {
    // "C:\" gives 3 and the drive-relative "C:foo" gives 2.
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    }
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        // For "\\server\share\dir" the loop passes "server" and "share" with the separator after
        // each and returns 15, the length of "\\server\share\".
        std::size_t at = 2;
        for (int part = 0; part < 2 && at < path.size(); ++part) {
            while (at < path.size() && !isSeparator(path[at])) {
                ++at;
            }
            if (at < path.size()) {
                ++at;
            }
        }
        return at;
    }
    // A lone leading separator is a root of 1; anything else, a bare name included, has no root.
    return path.empty() || !isSeparator(path[0]) ? 0 : 1;
}

std::string_view withoutTrailingSeparators(std::string_view path) {
    const std::size_t root = rootLength(path);
    // The root's own separator is kept, so "C:\" stays "C:\" while "C:\A\\" becomes "C:\A".
    while (path.size() > root && isSeparator(path.back())) {
        path.remove_suffix(1);
    }
    return path;
}

// The folder above; nothing for a root or a bare name.
std::optional<std::string_view> parentOf(std::string_view path) {
    path = withoutTrailingSeparators(path);
    const std::size_t root = rootLength(path);
    if (path.size() <= root) {
        return std::nullopt;
    }
    const std::size_t separator = path.find_last_of("\\/");
    // When the last separator lies inside the root, the parent is the root itself: "C:\A" gives
    // "C:\", and a bare name with no root gives nothing.
    if (separator == std::string_view::npos || separator < root) {
        return root == 0 ? std::nullopt : std::optional(path.substr(0, root));
    }
    // "C:\A\B" gives "C:\A"; trimming again keeps a doubled separator from leaving "C:\A\".
    return withoutTrailingSeparators(path.substr(0, separator));
}

} // namespace

std::optional<FolderRefusal> folderRefusal(const FolderSecurity &security,
                                           const Sids &administrators) {
    using Reason = FolderRefusal::Reason;
    // The checks run in a fixed order, so a link is reported as a link whatever its owner or
    // entries.
    if (security.reparsePoint) {
        return FolderRefusal{Reason::ReparsePoint, {}, {}};
    }
    // An empty owner, for a descriptor naming none, is refused like any other owner outside the
    // set.
    if (!administrators.contains(security.owner)) {
        return FolderRefusal{Reason::Owner, security.owner, {}};
    }
    // The same bits grantsChange tests; kWriteAttributes is not among them.
    constexpr std::uint32_t kChanges = kWriteData | kAppendData | kDeleteChild | kDelete |
                                       kWriteDac | kWriteOwner | kGenericAll | kGenericWrite;
    if (const auto other = otherWith(security, kChanges, administrators)) {
        return FolderRefusal{Reason::OthersMayChange, *other, {}};
    }
    return std::nullopt;
}

std::optional<FolderRefusal> pathRefusal(const std::vector<FolderOnPath> &above,
                                         const Sids &administrators) {
    using Reason = FolderRefusal::Reason;
    // Folders are judged in the order given and the first failing one is reported; with
    // foldersAbove's list that is the nearest folder first.
    for (const FolderOnPath &folder : above) {
        const FolderSecurity &security = folder.security;
        if (!administrators.contains(security.owner)) {
            return FolderRefusal{Reason::AncestorOwner, security.owner, folder.path};
        }
        // A folder above that is itself a link is not refused for that; instead the rights that
        // re-point it, writing data or attributes, count as taking it away.
        const std::uint32_t removes = kRemovesFolder | (security.reparsePoint ? kRepointsLink : 0);
        if (const auto other = otherWith(security, removes, administrators)) {
            return FolderRefusal{Reason::AncestorMayGo, *other, folder.path};
        }
        // Even when the folder itself cannot be taken, someone who may delete or rename its
        // entries could remove or rename the next folder down the path.
        if (const auto other = otherWith(security, kRemovesChildren, administrators)) {
            return FolderRefusal{Reason::ChildrenMayGo, *other, folder.path};
        }
    }
    return std::nullopt;
}

std::optional<std::string> destinationFormRefusal(std::string_view path) {
    const bool drive = path.size() >= 3 &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    // Only an absolute path on a lettered drive passes here; "C:foo", UNC and rooted paths are
    // refused.
    if (!drive || path[1] != ':' || !isSeparator(path[2])) {
        return "это не полный путь к папке на диске этого компьютера (например, "
               "C:\\Program Files\\ZOLVAN)";
    }
    // The system drops "." and "..", and dots and spaces at a name's end, so
    // such a path would lead elsewhere than the one judged; ":" would name a
    // stream of a file.
    std::string_view rest = path.substr(3);
    // Names are taken between separators; empty names from doubled or trailing separators pass,
    // and "C:\" alone has no names and passes.
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\\/");
        const std::string_view name = rest.substr(0, end);
        const bool strange =
            name == "." || name == ".." ||
            (!name.empty() && (name.back() == '.' || name.back() == ' ')) ||
            std::ranges::any_of(name, [](char c) {
                // Bytes from 0x80 up are allowed, so non-ASCII names pass this check.
                return static_cast<unsigned char>(c) < 0x20 ||
                       std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
            });
        if (strange) {
            return "в пути есть имя \"" + std::string(name) + "\", которое система поймет иначе";
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return std::nullopt;
}

std::optional<std::string> destinationRefusal(std::string_view path,
                                              const DestinationFacts &facts) {
    if (auto form = destinationFormRefusal(path)) {
        return form;
    }
    // The drive named in messages is facts.realDrive when the caller set one, otherwise the path's
    // own first two characters, such as "C:".
    const std::string drive =
        facts.realDrive.empty() ? std::string(path.substr(0, 2)) : facts.realDrive;
    // Only a fixed drive goes on to the folder checks; every other kind returns its own message.
    switch (facts.drive) {
    case DriveKind::Fixed:
        break;
    case DriveKind::Remote:
        return "это сетевой диск, а программа ставится только на диск этого компьютера";
    case DriveKind::Removable:
    case DriveKind::Optical:
    case DriveKind::RamDisk:
        return "диск " + drive + " съемный, а программа ставится только на несъемный диск";
    case DriveKind::Missing:
        return "диска " + drive + " на этом компьютере нет";
    case DriveKind::Unknown:
        return "система не знает, что это за диск " + drive;
    }
    if (facts.systemFolder) {
        switch (*facts.systemFolder) {
        case SystemFolder::Windows:
            return "это папка Windows";
        case SystemFolder::System:
            return "это системная папка Windows";
        case SystemFolder::ProgramFiles:
            return "это сама папка Program Files, а программе нужна своя папка в ней";
        }
    }
    if (facts.kind == DestinationFacts::Kind::NotAFolder) {
        return "это файл, а не папка";
    }
    const auto holds = [&](std::string_view nameConstant) {
        return std::ranges::any_of(facts.entries, [&](const std::string &entry) {
            return samePathText(entry, bareName(nameConstant));
        });
    };
    // When facts.entryFolder is set, or the folder already holds both the calculator and the
    // uninstaller, it is accepted without looking for other files; names compare through
    // samePathText, so ASCII case does not matter.
    if (facts.entryFolder || (holds(kCalculatorFile) && holds(kUninstallerFile))) {
        return std::nullopt;
    }
    std::string foreign;
    // Otherwise each readme, licence or help file found is listed by its bare name,
    // comma-separated in this order; a folder holding none of them is accepted.
    for (const std::string_view file : {kReadmeFile, kLicenceFile, kHelpFile}) {
        if (holds(file)) {
            foreign += (foreign.empty() ? "" : ", ") + std::string(bareName(file));
        }
    }
    if (!foreign.empty()) {
        return "в ней уже есть файлы другой программы: " + foreign;
    }
    return std::nullopt;
}

std::string folderRefusalReason(const FolderRefusal &refusal, std::string_view who) {
    const std::string name(who);
    const std::string folder = "\"" + refusal.folder + "\"";
    switch (refusal.reason) {
    case FolderRefusal::Reason::ReparsePoint:
        return "это ссылка на другое место";
    case FolderRefusal::Reason::Owner:
        return "ее владелец — " + name + ", а не администраторы";
    case FolderRefusal::Reason::OthersMayChange:
        return "ее может изменить " + name + ", а не только администраторы";
    case FolderRefusal::Reason::AncestorOwner:
        return "владелец папки " + folder + " на пути к ней — " + name + ", а не администраторы";
    case FolderRefusal::Reason::AncestorMayGo:
        return "папку " + folder + " на пути к ней может удалить или подменить " + name +
               ", а не только администраторы";
    case FolderRefusal::Reason::ChildrenMayGo:
        return "в папке " + folder + " на пути к ней удалять и переименовывать может " + name +
               ", а не только администраторы";
    }
    return {};
}

std::string folderRefusalText(std::string_view path, std::string_view reason) {
    return "В папку \"" + std::string(path) +
           "\" программа не будет установлена: " + std::string(reason) +
           ".\r\nВыберите другую папку.";
}

Refusal folderRefused(std::string_view path, std::string reason) {
    const std::string text = folderRefusalText(path, reason);
    // The text is built before reason is moved into the Refusal, since the moved-from string is
    // left unspecified.
    return Refusal(text, std::move(reason));
}

std::string folderRefusalText(std::string_view path, const FolderRefusal &refusal,
                              std::string_view who) {
    return folderRefusalText(path, folderRefusalReason(refusal, who));
}

std::vector<std::string> missingLevels(std::string_view path,
                                       const std::function<bool(const std::string &)> &exists) {
    std::vector<std::string> missing;
    std::optional<std::string_view> level = withoutTrailingSeparators(path);
    // The walk stops at the first level that exists or at the root, which is never passed to
    // exists; for "C:\A\B\C" with only "C:\A" present it collects "C:\A\B\C", then "C:\A\B".
    while (level && level->size() > rootLength(*level) && !exists(std::string(*level))) {
        missing.emplace_back(*level);
        level = parentOf(*level);
    }
    // Reversed so the list runs top down, the order in which the levels must be made.
    std::ranges::reverse(missing);
    return missing;
}

std::vector<std::string> foldersAbove(std::string_view path) {
    std::vector<std::string> above;
    for (auto folder = parentOf(path); folder; folder = parentOf(*folder)) {
        above.emplace_back(*folder);
    }
    return above;
}

std::string nearestExistingFolder(std::string_view path,
                                  const std::function<bool(const std::string &)> &exists) {
    const std::vector<std::string> missing = missingLevels(path, exists);
    if (missing.empty()) {
        return std::string(withoutTrailingSeparators(path));
    }
    const std::vector<std::string> above = foldersAbove(missing.front());
    // The parent of the topmost missing level is where the walk stopped: a folder that exists, or
    // the root, which was not checked; "" when that level has no parent, as for a bare name.
    return above.empty() ? std::string() : above.front();
}

std::string plainPath(std::string_view path) {
    // "\\?\UNC\server\share" becomes "\\server\share": skipping 8 characters drops the prefix, and
    // the UNC form is restored by adding "\\" back.
    if (path.starts_with("\\\\?\\UNC\\")) {
        return "\\\\" + std::string(path.substr(8));
    }
    // "\\?\C:\x" loses its four-character prefix only when a drive colon follows it; other "\\?\"
    // forms stay as they are.
    if (path.starts_with("\\\\?\\") && path.size() >= 6 && path[5] == ':') {
        return std::string(path.substr(4));
    }
    return std::string(path);
}

bool samePathText(std::string_view a, std::string_view b) {
    const auto normal = [](std::string_view path) {
        const std::string plain = plainPath(path);
        std::string text;
        for (const char c : withoutTrailingSeparators(plain)) {
            // Only ASCII letters are folded, so names that differ only in Cyrillic case compare
            // unequal.
            const char folded = c == '/' ? '\\' : (c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
            // Repeated separators collapse to one, except the second of a leading pair, so
            // "\\server" keeps its UNC start; "C:/A//b\" and "c:\a\B" both become "c:\a\b".
            if (folded == '\\' && text.size() > 1 && text.back() == '\\') {
                continue;
            }
            text += folded;
        }
        return text;
    };
    return normal(a) == normal(b);
}

} // namespace zolvan::setup
