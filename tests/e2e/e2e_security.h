// Who may change a file or folder, as its security descriptor reads back.
#pragma once

#include <string>
#include <vector>

namespace zolvan::e2e {

struct AccessEntry {
    std::string sid; // "S-1-5-18"
    unsigned long mask;
};

// The allowing entries of the DACL, in order; throws win::Failure when
// the descriptor cannot be read.
std::vector<AccessEntry> allowedEntries(const std::string &path);
std::string ownerSid(const std::string &path);

// Any right to write, append, delete, or change the entry's owner, DACL,
// attributes or children.
bool grantsChange(unsigned long mask);

// SYSTEM, Administrators and TrustedInstaller. Under Wine the one account is
// both the user and the administrator, and Wine reports it as the owner of
// every file with an entry of its own, so there the owner counts too.
bool isAdministrative(const std::string &sid, const std::string &owner);

// The permissions of a file or folder as a test sets them (a DACL in SDDL);
// throws win::Failure when they cannot be set.
void setPermissions(const std::string &path, const wchar_t *sddl);
// A file or folder as a user's own download is: everyone may change it.
// Throws win::Failure when the test cannot make it so.
void letEveryoneChange(const std::string &path);

} // namespace zolvan::e2e
