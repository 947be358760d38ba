// A folder's security as both setup programs read it, and who counts as an
// administrator. Which folders they trust is decided from this alone, so
// that the decisions are tested on descriptors built in the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zolvan::setup {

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
    bool protectedDacl = false; // inherits nothing from the folder above
};

using Sids = std::set<std::string, std::less<>>;

// SYSTEM, the Administrators group and TrustedInstaller.
const Sids &administrativeSids();

// Access rights of files and folders, as the DACL holds them.
inline constexpr std::uint32_t kWriteData = 0x2;           // FILE_ADD_FILE on a folder
inline constexpr std::uint32_t kAppendData = 0x4;          // FILE_ADD_SUBDIRECTORY
inline constexpr std::uint32_t kDeleteChild = 0x40;        // FILE_DELETE_CHILD
inline constexpr std::uint32_t kWriteAttributes = 0x100;   // FILE_WRITE_ATTRIBUTES
inline constexpr std::uint32_t kDelete = 0x10000;          // DELETE
inline constexpr std::uint32_t kWriteDac = 0x40000;        // WRITE_DAC
inline constexpr std::uint32_t kWriteOwner = 0x80000;      // WRITE_OWNER
inline constexpr std::uint32_t kGenericAll = 0x10000000;   // GENERIC_ALL
inline constexpr std::uint32_t kGenericWrite = 0x40000000; // GENERIC_WRITE

// Any right to write into the folder, to add files or folders to it, to
// delete it or what it holds, or to change its permissions or owner.
bool grantsChange(std::uint32_t mask);

// The first one but `administrators` whose entry for the folder itself
// grants any of `rights`: "S-1-1-0" (everyone) when there is no DACL at all.
// Entries of SIDs that stand for no one of their own (CREATOR OWNER, OWNER
// RIGHTS, which is the owner) and inherit-only ones do not count.
std::optional<std::string> otherWith(const FolderSecurity &security, std::uint32_t rights,
                                     const Sids &administrators);

} // namespace zolvan::setup
