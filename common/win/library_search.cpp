/*
 * Narrows where the process loads libraries from and which links it follows. Each newer system
 * call is looked up by name, so the programs still start on older Windows that lack it.
 */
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
    // An empty string drops the current folder from LoadLibrary's search order, even where
    // SetDefaultDllDirectories was missing.
    SetDllDirectoryW(L"");
}

bool enforceRedirectionTrust() {
    // Missing before Windows 8; refused where the system does not know the
    // policy.
    using SetPolicyFn = BOOL(WINAPI *)(PROCESS_MITIGATION_POLICY, PVOID, SIZE_T);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto setPolicy = kernel ? reinterpret_cast<SetPolicyFn>(reinterpret_cast<void *>(
                                        GetProcAddress(kernel, "SetProcessMitigationPolicy")))
                                  : nullptr;
    PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY policy{};
    policy.EnforceRedirectionTrust = 1;
    // False when kernel32 lacks the call or the system refuses the policy; setPolicy is called
    // only once it has been found.
    return setPolicy && setPolicy(ProcessRedirectionTrustPolicy, &policy, sizeof policy);
}

std::wstring systemLibraryPath(std::wstring_view name) {
    // For example, a system folder C:\Windows\System32 and the name x.dll give
    // C:\Windows\System32\x.dll.
    return widen(systemFolder()) + L"\\" + std::wstring(name);
}

} // namespace zolvan::win
