/*
 * Reads a held folder's owner and allowing entries into a FolderSecurity, names who counts as an
 * administrator, and turns SID strings into account names. securityOf reads the descriptor through
 * the handle, so what it reports belongs to the folder held. Under Wine, whose DACLs are built
 * from Unix permissions, every DACL counts as protected and the running user joins the
 * administrators.
 */
#include "setup/win/folder_security.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <sddl.h>

namespace zolvan::setup {
namespace {

std::string sidText(PSID sid) {
    win::LocalMemory<wchar_t *> text;
    // A null SID, or one that cannot be converted, gives an empty string.
    return sid && ConvertSidToStringSidW(sid, text.put()) ? win::narrow(text.get()) : "";
}

bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Only Wine's ntdll exports wine_get_version, so finding it tells Wine from Windows.
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

} // namespace

FolderSecurity securityOf(HANDLE folder, const std::string &path, bool reparsePoint) {
    constexpr SECURITY_INFORMATION kWanted = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    // This first call, with no buffer, only reports the size needed; a size of zero means even
    // that failed.
    GetKernelObjectSecurity(folder, kWanted, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (!size || !GetKernelObjectSecurity(folder, kWanted, buffer.data(), size, &size)) {
        throw win::systemFailure("Не удалось прочитать права папки", path, GetLastError());
    }
    const PSECURITY_DESCRIPTOR descriptor = buffer.data();
    FolderSecurity security{reparsePoint, {}, std::nullopt};
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (GetSecurityDescriptorOwner(descriptor, &owner, &defaulted)) {
        security.owner = sidText(owner);
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    // Wine makes every DACL afresh from the file's Unix permissions: none
    // inherits anything, though none says it is protected.
    security.protectedDacl =
        underWine() || (GetSecurityDescriptorControl(descriptor, &control, &revision) &&
                        (control & SE_DACL_PROTECTED) != 0);
    BOOL present = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl) {
        return security; // no DACL: everyone may do everything
    }
    std::vector<AccessGrant> grants;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void *ace = nullptr;
        if (!GetAce(dacl, i, &ace)) {
            continue;
        }
        const auto *header = static_cast<const ACE_HEADER *>(ace);
        // Denying entries can only take rights away; files have no others
        // that allow.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE &&
            header->AceType != ACCESS_ALLOWED_CALLBACK_ACE_TYPE) {
            continue;
        }
        auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
        // Each grant keeps the SID, the rights mask and whether the entry is inherit-only, that
        // is, passed on to what is inside without applying to the folder itself.
        grants.push_back({sidText(&allowed->SidStart), allowed->Mask,
                          (header->AceFlags & INHERIT_ONLY_ACE) != 0});
    }
    security.grants = std::move(grants);
    return security;
}

Sids administrators() {
    Sids sids = administrativeSids();
    if (underWine()) {
        win::KernelHandle token;
        char buffer[256];
        DWORD size = 0;
        // If the token cannot be read, the set stays as administrativeSids() gave it.
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()) &&
            GetTokenInformation(token.get(), TokenUser, buffer, sizeof buffer, &size)) {
            sids.insert(sidText(reinterpret_cast<TOKEN_USER *>(buffer)->User.Sid));
        }
    }
    return sids;
}

std::string accountName(const std::string &sidString) {
    win::LocalMemory<PSID> sid;
    // An empty string gives a placeholder for an unknown account; a string that is not a valid SID
    // is returned unchanged.
    if (sidString.empty() || !ConvertStringSidToSidW(win::widen(sidString).c_str(), sid.put())) {
        return sidString.empty() ? "неизвестно кто" : sidString;
    }
    wchar_t name[256] = {};
    wchar_t domain[256] = {};
    DWORD nameSize = 256;
    DWORD domainSize = 256;
    SID_NAME_USE use;
    // An account found with an empty name is shown as its SID; when a domain is known, the name is
    // given as domain\name.
    if (!LookupAccountSidW(nullptr, sid.get(), name, &nameSize, domain, &domainSize, &use) ||
        !*name) {
        return sidString;
    }
    return *domain ? win::narrow(domain) + "\\" + win::narrow(name) : win::narrow(name);
}

} // namespace zolvan::setup
