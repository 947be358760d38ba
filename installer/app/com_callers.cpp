/*
 * Builds the security descriptor a ComCallers holds and sets it as this process's COM security.
 * The three SIDs are read first. The ACL is then sized from them and filled with one allow entry
 * for each. Finally the absolute descriptor is assembled pointing at those members, so it is valid
 * only while its ComCallers lives.
 */
#include "installer/app/com_callers.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"

#include <objbase.h>

namespace zolvan::installer {
namespace {

std::vector<BYTE> wellKnownSid(WELL_KNOWN_SID_TYPE type) {
    // The SID is built in a buffer of the largest SID size, then cut to the size the system
    // reports.
    std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
    DWORD size = DWORD(sid.size());
    if (!CreateWellKnownSid(type, nullptr, sid.data(), &size)) {
        throw win::systemFailure("Не удалось составить права доступа к COM", GetLastError());
    }
    sid.resize(size);
    return sid;
}

std::vector<BYTE> processUser() {
    win::KernelHandle token;
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) {
        throw win::systemFailure("Не удалось узнать пользователя программы установки",
                                 GetLastError());
    }
    // This first call only reports the size needed; a size of 0 means it failed.
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<BYTE> information(size);
    if (!size || !GetTokenInformation(token.get(), TokenUser, information.data(), size, &size)) {
        throw win::systemFailure("Не удалось узнать пользователя программы установки",
                                 GetLastError());
    }
    const PSID sid = reinterpret_cast<const TOKEN_USER *>(information.data())->User.Sid;
    // The SID is copied out because it lives inside `information`, which ends with this function.
    std::vector<BYTE> copy(GetLengthSid(sid));
    if (!CopySid(DWORD(copy.size()), copy.data(), sid)) {
        throw win::systemFailure("Не удалось узнать пользователя программы установки",
                                 GetLastError());
    }
    return copy;
}

} // namespace

ComCallers::ComCallers()
    : user_(processUser()), system_(wellKnownSid(WinLocalSystemSid)),
      administrators_(wellKnownSid(WinBuiltinAdministratorsSid)) {
    constexpr DWORD kCall = COM_RIGHTS_EXECUTE | COM_RIGHTS_EXECUTE_LOCAL;
    // The entries go in this order: SYSTEM, the Administrators, then this process's user.
    const std::vector<BYTE> *const admitted[] = {&system_, &administrators_, &user_};
    DWORD size = sizeof(ACL);
    for (const std::vector<BYTE> *sid : admitted) {
        // Each entry is the ACE header and mask plus the SID, minus the SidStart DWORD the SID
        // overlays. For example, SYSTEM's 12-byte SID takes 12 - 4 + 12 = 20 bytes.
        size += DWORD(sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + sid->size());
    }
    acl_.resize(size);
    const auto acl = reinterpret_cast<PACL>(acl_.data());
    bool built = InitializeAcl(acl, size, ACL_REVISION);
    for (const std::vector<BYTE> *sid : admitted) {
        // Each step runs only if every earlier one succeeded, so GetLastError below reports the
        // first failure.
        built =
            built && AddAccessAllowedAce(acl, ACL_REVISION, kCall, const_cast<BYTE *>(sid->data()));
    }
    // Owner and group are both this process's user. The descriptor points into user_ and acl_, so
    // neither may be resized afterwards.
    built = built && InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
            SetSecurityDescriptorOwner(&descriptor_, user_.data(), FALSE) &&
            SetSecurityDescriptorGroup(&descriptor_, user_.data(), FALSE) &&
            SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE);
    if (!built) {
        throw win::systemFailure("Не удалось составить права доступа к COM", GetLastError());
    }
}

bool secureComCalls() {
    try {
        // Kept for the process's life: nothing says COM copies it.
        static ComCallers callers;
        // -1 leaves the choice of authentication services to COM. The descriptor is used for the
        // access check on incoming calls.
        return SUCCEEDED(CoInitializeSecurity(
            callers.descriptor(), -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
            RPC_C_IMP_LEVEL_IDENTIFY, nullptr, EOAC_NO_CUSTOM_MARSHAL | EOAC_DISABLE_AAA, nullptr));
    } catch (const win::Failure &) {
        return false; // no security: the launcher opens nothing through COM
    }
}

} // namespace zolvan::installer
