#include "common/win/library_search.h"

#include <windows.h>

#include "common/win/system_folders.h"
#include "common/win/wide.h"

namespace zolvan::win {

void restrictLibrarySearch() {
    // SetDefaultDllDirectories is missing on a Windows 7 without its update.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI *)(DWORD);
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
            reinterpret_cast<void *>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
        if (setDefault) {
            setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
        }
    }
    SetDllDirectoryW(L"");
}

namespace {

// Not in the SDK's headers yet: PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY
// is one DWORD of flags, EnforceRedirectionTrust its lowest bit.
constexpr int kProcessRedirectionTrustPolicy = 16;
constexpr DWORD kEnforceRedirectionTrust = 0x1;

} // namespace

void enforceRedirectionTrust() {
    using SetPolicyFn = BOOL(WINAPI *)(int, PVOID, SIZE_T);
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        const auto setPolicy = reinterpret_cast<SetPolicyFn>(
            reinterpret_cast<void *>(GetProcAddress(kernel, "SetProcessMitigationPolicy")));
        DWORD flags = kEnforceRedirectionTrust;
        if (setPolicy) {
            // Refused where the system does not know the policy; nothing to do then.
            setPolicy(kProcessRedirectionTrustPolicy, &flags, sizeof flags);
        }
    }
}

bool redirectionTrustEnforced() {
    using GetPolicyFn = BOOL(WINAPI *)(HANDLE, int, PVOID, SIZE_T);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto getPolicy = kernel ? reinterpret_cast<GetPolicyFn>(reinterpret_cast<void *>(
                                        GetProcAddress(kernel, "GetProcessMitigationPolicy")))
                                  : nullptr;
    DWORD flags = 0;
    return getPolicy &&
           getPolicy(GetCurrentProcess(), kProcessRedirectionTrustPolicy, &flags, sizeof flags) &&
           (flags & kEnforceRedirectionTrust) != 0;
}

std::wstring systemLibraryPath(std::wstring_view name) {
    return widen(systemFolder()) + L"\\" + std::wstring(name);
}

} // namespace zolvan::win
