/*
 * Reads a file's or folder's owner and DACL back from Windows, and sets a DACL given in SDDL, for
 * end-to-end tests of who may change installed files. Descriptor fetches both in one call and owns
 * the memory they live in. allowedEntries and ownerSid read through it, and grantsChange and
 * isAdministrative judge each entry. letEveryoneChange writes a DACL with setPermissions, then
 * confirms it through allowedEntries. A failure to read or set permissions throws.
 */
#include "tests/e2e/e2e_security.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>

namespace zolvan::e2e {
namespace {

// The owner and the DACL point into the descriptor.
struct Descriptor {
    win::LocalMemory<PSECURITY_DESCRIPTOR> descriptor;
    PSID owner = nullptr;
    PACL dacl = nullptr;

    explicit Descriptor(const std::string &path) {
        const DWORD error =
            GetNamedSecurityInfoW(win::widen(path).c_str(), SE_FILE_OBJECT,
                                  OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                  nullptr, &dacl, nullptr, descriptor.put());
        if (error != ERROR_SUCCESS) {
            throw win::systemFailure("no security descriptor for", path, error);
        }
    }
};

std::string sidText(PSID sid) {
    win::LocalMemory<wchar_t *> text;
    if (!ConvertSidToStringSidW(sid, text.put())) {
        // A SID that cannot be turned into text becomes "?", so a listing still shows every entry
        // instead of failing.
        return "?";
    }
    return win::narrow(text.get());
}

bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Only Wine's ntdll exports wine_get_version; on Windows the lookup returns null.
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace

std::vector<AccessEntry> allowedEntries(const std::string &path) {
    // Each SID is copied out as text while the Descriptor is alive, since the ACEs point into its
    // memory.
    const Descriptor read(path);
    std::vector<AccessEntry> entries;
    if (!read.dacl) {
        // No DACL at all lets everyone do everything.
        return {{"S-1-1-0", GENERIC_ALL}};
    }
    // Only access-allowed entries are kept. Deny entries, other ACE types and indexes GetAce
    // cannot read are skipped.
    for (DWORD i = 0; i < read.dacl->AceCount; ++i) {
        void *ace = nullptr;
        if (GetAce(read.dacl, i, &ace) &&
            static_cast<ACE_HEADER *>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
            // The SID is stored inline in the ACE, starting at SidStart, so its address is the SID
            // itself.
            entries.push_back({sidText(&allowed->SidStart), allowed->Mask});
        }
    }
    return entries;
}

std::string ownerSid(const std::string &path) {
    const Descriptor read(path);
    return read.owner ? sidText(read.owner) : "";
}

bool grantsChange(unsigned long mask) {
    constexpr unsigned long kChange = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                                      FILE_WRITE_ATTRIBUTES | FILE_DELETE_CHILD | DELETE |
                                      WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    // For example, 0x1200a9 (read and execute) shares no bit with kChange and gives false, while
    // 0x4 (FILE_APPEND_DATA) gives true.
    return (mask & kChange) != 0;
}

bool isAdministrative(const std::string &sid, const std::string &owner) {
    static const std::string kTrustedInstaller =
        "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
    if (sid == "S-1-5-18" || sid == "S-1-5-32-544" || sid == kTrustedInstaller) {
        return true;
    }
    // Static, so the probe for Wine runs once per process.
    static const bool wine = underWine();
    return wine && sid == owner;
}

void setPermissions(const std::string &path, const wchar_t *sddl) {
    win::LocalMemory<PSECURITY_DESCRIPTOR> descriptor;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1,
                                                              descriptor.put(), nullptr)) {
        throw win::systemFailure("no security descriptor for", win::narrow(sddl), GetLastError());
    }
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(descriptor.get(), &present, &dacl, &defaulted);
    const DWORD error =
        SetNamedSecurityInfoW(win::widen(path).data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, dacl, nullptr);
    if (error != ERROR_SUCCESS) {
        throw win::systemFailure("cannot set the permissions of", path, error);
    }
}

void letEveryoneChange(const std::string &path) {
    setPermissions(path, L"D:(A;;FA;;;WD)");
    const std::vector<AccessEntry> entries = allowedEntries(path);
    // The permissions are read back rather than trusted from the call's success, so a setting that
    // did not take throws here.
    if (std::none_of(entries.begin(), entries.end(), [](const AccessEntry &entry) {
            return entry.sid == "S-1-1-0" && grantsChange(entry.mask);
        })) {
        throw win::Failure("the test could not open " + path + " to everyone");
    }
}

} // namespace zolvan::e2e
