/*
 * Holds the well-known SIDs that count as administrators and two checks over a folder's allowing
 * entries: whether a mask grants any change, and who besides administrators holds given rights on
 * the folder itself.
 */
#include "setup/folder_security.h"

#include <string_view>

namespace zolvan::setup {
namespace {

constexpr std::string_view kCreatorOwner = "S-1-3-0";
constexpr std::string_view kOwnerRights = "S-1-3-4";
constexpr std::string_view kEveryone = "S-1-1-0";

} // namespace

const Sids &administrativeSids() {
    // Built once on the first call and then shared by reference for the rest of the program.
    static const Sids sids = {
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

std::optional<std::string> otherWith(const FolderSecurity &security, std::uint32_t rights,
                                     const Sids &administrators) {
    if (!security.grants) {
        return std::string(kEveryone);
    }
    // Entries are scanned in DACL order and the first match wins, so the reported SID is the
    // earliest counting entry that holds any of the rights.
    for (const AccessGrant &grant : *security.grants) {
        // CREATOR OWNER only marks what is made inside; OWNER RIGHTS is the
        // owner, whom the caller has judged already.
        if (grant.inheritOnly || grant.sid == kCreatorOwner || grant.sid == kOwnerRights ||
            administrators.contains(grant.sid)) {
            continue;
        }
        if ((grant.mask & rights) != 0) {
            return grant.sid;
        }
    }
    return std::nullopt;
}

} // namespace zolvan::setup
