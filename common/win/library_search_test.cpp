// RedirectionGuard as the setup programs turn it on, read back from the
// process's own policy.
#include "common/win/library_search.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace zolvan::win {
namespace {

TEST(RedirectionTrust, IsEnforcedOnceTurnedOn) {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll && GetProcAddress(ntdll, "wine_get_version")) {
        GTEST_SKIP() << "Wine keeps no mitigation policies: it takes any and reads back none";
    }
    if (!enforceRedirectionTrust()) {
        GTEST_SKIP() << "this Windows has no RedirectionGuard (error " << GetLastError() << ")";
    }
    // Found by name, as the programs do: their headers are Windows 7's.
    using GetPolicyFn = BOOL(WINAPI *)(HANDLE, PROCESS_MITIGATION_POLICY, PVOID, SIZE_T);
    const auto getPolicy = reinterpret_cast<GetPolicyFn>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetProcessMitigationPolicy")));
    ASSERT_NE(getPolicy, nullptr);
    PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY policy{};
    ASSERT_TRUE(
        getPolicy(GetCurrentProcess(), ProcessRedirectionTrustPolicy, &policy, sizeof policy))
        << GetLastError();
    EXPECT_TRUE(policy.EnforceRedirectionTrust);
}

} // namespace
} // namespace zolvan::win
