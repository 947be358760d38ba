/*
 * Judges, from an already read FolderSecurity, whether a folder may receive the program; it also
 * words the refusal for the user and lists the folder levels to create for a path. folderRefusal
 * checks in a fixed order: reparse point, then owner, then a missing DACL, then each allowing
 * entry through grantsChange. It reports the first reason it meets. missingLevels walks up from
 * the full path, asking exists at each level, and uses rootLength so that drive and share roots
 * are never returned.
 */
#include "installer/core/folder_trust.h"

#include <algorithm>

namespace zolvan::installer {
namespace {

constexpr std::uint32_t kWriteData = 0x2;      // FILE_ADD_FILE on a folder
constexpr std::uint32_t kAppendData = 0x4;     // FILE_ADD_SUBDIRECTORY
constexpr std::uint32_t kDeleteChild = 0x40;   // FILE_DELETE_CHILD
constexpr std::uint32_t kDelete = 0x10000;     // DELETE
constexpr std::uint32_t kWriteDac = 0x40000;   // WRITE_DAC
constexpr std::uint32_t kWriteOwner = 0x80000; // WRITE_OWNER
constexpr std::uint32_t kGenericAll = 0x10000000;
constexpr std::uint32_t kGenericWrite = 0x40000000;

constexpr std::string_view kCreatorOwner = "S-1-3-0";
constexpr std::string_view kOwnerRights = "S-1-3-4";

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Where the root ends: "C:\" (3), "C:" (2), "\\server\share\" or "\" (1).
std::size_t rootLength(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        // "C:\x" gives 3 and the drive-relative "C:x" gives 2, so a colon form with no separator
        // is its own root.
        return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    }
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        std::size_t at = 2;
        // Skips the server name and then the share name, each with its trailing separator:
        // "\\srv\sh\app" returns 9, the index of "app".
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
    return path.empty() || !isSeparator(path[0]) ? 0 : 1;
}

} // namespace

const std::set<std::string, std::less<>> &administrativeSids() {
    static const std::set<std::string, std::less<>> sids = {
        "S-1-5-18",                                                       // SYSTEM
        "S-1-5-32-544",                                                   // Administrators
        "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", // TrustedInstaller
    };
    return sids;
}

bool grantsChange(std::uint32_t mask) {
    return (mask & (kWriteData | kAppendData | kDeleteChild | kDelete | kWriteDac | kWriteOwner |
                    kGenericAll | kGenericWrite)) != 0;
}

std::optional<FolderRefusal>
folderRefusal(const FolderSecurity &security,
              const std::set<std::string, std::less<>> &administrators) {
    using Reason = FolderRefusal::Reason;
    if (security.reparsePoint) {
        return FolderRefusal{Reason::ReparsePoint, {}};
    }
    // An empty owner string is never in the set, so a descriptor that names no owner is refused as
    // Owner with an empty SID.
    if (!administrators.contains(security.owner)) {
        return FolderRefusal{Reason::Owner, security.owner};
    }
    if (!security.grants) {
        // With no DACL everyone may do everything, so the refusal names the everyone SID instead
        // of an entry.
        return FolderRefusal{Reason::OthersMayChange, "S-1-1-0"}; // everyone
    }
    for (const AccessGrant &grant : *security.grants) {
        // CREATOR OWNER only marks what is made inside; OWNER RIGHTS is the
        // owner, an administrator here.
        if (grant.inheritOnly || grant.sid == kCreatorOwner || grant.sid == kOwnerRights ||
            administrators.contains(grant.sid)) {
            continue;
        }
        // The first changing entry in DACL order is the one reported; later entries are not
        // examined.
        if (grantsChange(grant.mask)) {
            return FolderRefusal{Reason::OthersMayChange, grant.sid};
        }
    }
    return std::nullopt;
}

std::string folderRefusalText(std::string_view path, const FolderRefusal &refusal,
                              std::string_view who) {
    std::string why;
    switch (refusal.reason) {
    case FolderRefusal::Reason::ReparsePoint:
        why = "это ссылка на другое место";
        break;
    case FolderRefusal::Reason::Owner:
        why = "ее владелец — " + std::string(who) + ", а не администраторы";
        break;
    case FolderRefusal::Reason::OthersMayChange:
        why = "ее может изменить " + std::string(who) + ", а не только администраторы";
        break;
    }
    return "В папку \"" + std::string(path) + "\" программа не будет установлена: " + why +
           ".\r\nВыберите другую папку.";
}

std::vector<std::string> missingLevels(std::string_view path,
                                       const std::function<bool(const std::string &)> &exists) {
    const std::size_t root = rootLength(path);
    std::vector<std::string> missing;
    std::string_view level = path;
    while (true) {
        // Trailing separators are dropped before each test, but never into the root: "D:\Apps\" is
        // tested as "D:\Apps", and "C:\" stays 3 long and ends the walk with nothing missing.
        while (level.size() > root && isSeparator(level.back())) {
            level.remove_suffix(1);
        }
        if (level.size() <= root || exists(std::string(level))) {
            break;
        }
        missing.emplace_back(level);
        const std::size_t separator = level.find_last_of("\\/");
        // A separator inside the root cuts the level to the root itself, which the next pass stops
        // at: in "\ZOLVAN" the only separator is at 0 and the root is 1.
        if (separator == std::string_view::npos || separator < root) {
            level = level.substr(0, root);
        } else {
            level = level.substr(0, separator);
        }
    }
    // Levels were collected bottom up; reversing them gives creation order, parent first.
    std::ranges::reverse(missing);
    return missing;
}

} // namespace zolvan::installer
