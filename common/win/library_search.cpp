#include "win/library_search.h"

#include <windows.h>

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

} // namespace zolvan::win
