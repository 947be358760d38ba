// Libraries that only some commands need (COM, the shell, printing) are
// imported delay-loaded: the first call of one of their functions loads
// the library, so the program does not pay for them at start. This hook
// makes that load take the library by its full path in the system folder,
// never by its bare name through the search path. Linked as an object of
// the program, never from a static library: the runtime's empty hook would
// be taken first.
#include <windows.h>
#include <delayimp.h>

#include "common/win/library_search.h"
#include "common/win/message_box.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <string>

namespace {

FARPROC WINAPI loadFromSystemFolder(unsigned notification, PDelayLoadInfo info) {
    if (notification != dliNotePreLoadLibrary) {
        return nullptr;
    }
    // The runtime would try the bare name next; the command cannot go on
    // without the library, and no exception may leave this hook.
    std::string failure;
    try {
        const std::wstring path = zolvan::win::systemLibraryPath(zolvan::win::widen(info->szDll));
        if (HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
            return reinterpret_cast<FARPROC>(module);
        }
        failure = "Не удалось загрузить системную библиотеку\n" + zolvan::win::narrow(path) + "\n" +
                  zolvan::win::systemErrorText(GetLastError());
    } catch (const zolvan::win::Failure &error) {
        failure = error.what();
    }
    zolvan::win::messageBox(nullptr, failure, std::nullopt, zolvan::win::Buttons::Ok,
                            zolvan::win::Icon::Stop);
    ExitProcess(1);
}

} // namespace

// Declared with C linkage by <delayimp.h>.
PfnDliHook __pfnDliNotifyHook2 = loadFromSystemFolder;
