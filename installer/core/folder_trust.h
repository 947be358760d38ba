// Whether the installer may put the program into an existing folder: only
// into one that no one but the administrators can change. The uninstall
// entry runs the uninstaller from there with administrator rights, so a
// folder someone else may write, own or point elsewhere would let them run
// their own program as administrator.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zolvan::installer {

// One allowing entry of a folder's DACL.
struct AccessGrant {
    std::string sid; // "S-1-5-32-545"
    std::uint32_t mask = 0;
    bool inheritOnly = false; // for what is made inside, not the folder itself
};

// A folder's security as read from its open handle.
struct FolderSecurity {
    bool reparsePoint = false; // a junction or link to another place
    std::string owner;         // "" when the descriptor names none
    // Nothing: no DACL at all, which lets everyone do everything.
    std::optional<std::vector<AccessGrant>> grants;
};

// SYSTEM, the Administrators group and TrustedInstaller.
const std::set<std::string, std::less<>> &administrativeSids();

// Any right to write into the folder, to add files or folders to it, to
// delete it or what it holds, or to change its permissions or owner.
bool grantsChange(std::uint32_t mask);

struct FolderRefusal {
    enum class Reason { ReparsePoint, Owner, OthersMayChange };
    Reason reason;
    std::string sid; // the owner, or the first one else who may change it
    bool operator==(const FolderRefusal &) const = default;
};

// Why the folder is refused; nothing when only `administrators` can change
// it. Entries of SIDs that stand for no one of their own (CREATOR OWNER,
// OWNER RIGHTS, which is the owner) and inherit-only ones do not count.
std::optional<FolderRefusal>
folderRefusal(const FolderSecurity &security,
              const std::set<std::string, std::less<>> &administrators);

// The user's text: which folder, why, and what to do. `who` names the SID
// (an account name where the system knows one).
std::string folderRefusalText(std::string_view path, const FolderRefusal &refusal,
                              std::string_view who);

// The folders to create, top down, for `path` to exist, given which of them
// exist already: each missing level, never a drive or share root.
std::vector<std::string> missingLevels(std::string_view path,
                                       const std::function<bool(const std::string &)> &exists);

} // namespace zolvan::installer
