// The launcher's COM security descriptor: the callers it lets in are
// SYSTEM, the Administrators and the launcher's own user, no one else, and
// it is in the form COM takes.
#include "installer/app/com_callers.h"

#include "common/win/owner.h"

#include <gtest/gtest.h>

#include <sddl.h>

#include <set>
#include <string>

namespace zolvan::installer {
namespace {

// Returns the SID's string form, or "?" when conversion fails; a SID string is ASCII, so casting
// each wide character to char keeps it exact.
std::string sidText(PSID sid) {
    win::LocalMemory<wchar_t *> text;
    if (!ConvertSidToStringSidW(sid, text.put())) {
        return "?";
    }
    std::string narrow;
    for (const wchar_t *c = text.get(); *c; ++c) {
        narrow += char(*c);
    }
    return narrow;
}

// Returns the SID string of the user this test runs as. It uses EXPECT, because gtest's ASSERT
// macros return void and cannot be used in a function that returns std::string.
std::string processUser() {
    win::KernelHandle token;
    EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()));
    BYTE information[512] = {};
    DWORD size = 0;
    EXPECT_TRUE(
        GetTokenInformation(token.get(), TokenUser, information, sizeof information, &size));
    return sidText(reinterpret_cast<TOKEN_USER *>(information)->User.Sid);
}

TEST(ComCallers, AdmitsOnlySystemTheAdministratorsAndThisUserToCall) {
    ComCallers callers;
    const PSECURITY_DESCRIPTOR descriptor = callers.descriptor();
    ASSERT_TRUE(IsValidSecurityDescriptor(descriptor));

    // Absolute, with an owner and a group and no SACL, as COM requires.
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
    // A clear SE_SELF_RELATIVE bit means the descriptor is absolute: its owner, group and ACLs are
    // held by pointer.
    EXPECT_EQ(control & SE_SELF_RELATIVE, 0);
    PSID owner = nullptr;
    PSID group = nullptr;
    BOOL defaulted = FALSE;
    ASSERT_TRUE(GetSecurityDescriptorOwner(descriptor, &owner, &defaulted));
    ASSERT_TRUE(GetSecurityDescriptorGroup(descriptor, &group, &defaulted));
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(group, nullptr);
    // The owner must be the launcher's own user, the same SID that processUser reads from the
    // token.
    EXPECT_EQ(sidText(owner), processUser());
    BOOL present = FALSE;
    PACL sacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorSacl(descriptor, &present, &sacl, &defaulted));
    EXPECT_FALSE(present);

    BOOL daclPresent = FALSE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &daclPresent, &dacl, &defaulted));
    ASSERT_TRUE(daclPresent);
    ASSERT_NE(dacl, nullptr) << "a null DACL lets everyone call";
    std::multiset<std::string> admitted;
    // Every entry must be an allowing one and grant exactly the two COM execute rights, so any
    // deny entry or broader mask fails here.
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void *ace = nullptr;
        ASSERT_TRUE(GetAce(dacl, i, &ace));
        const auto *allowed = static_cast<const ACCESS_ALLOWED_ACE *>(ace);
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        EXPECT_EQ(allowed->Mask, DWORD(COM_RIGHTS_EXECUTE | COM_RIGHTS_EXECUTE_LOCAL));
        // SidStart is the first DWORD of the SID stored inline in the entry, so its address is the
        // SID.
        admitted.insert(sidText(const_cast<DWORD *>(&allowed->SidStart)));
    }
    // A multiset makes the entry order irrelevant, but a duplicate entry or a fourth account still
    // fails the comparison.
    EXPECT_EQ(admitted, (std::multiset<std::string>{"S-1-5-18", "S-1-5-32-544", processUser()}));
}

} // namespace
} // namespace zolvan::installer
