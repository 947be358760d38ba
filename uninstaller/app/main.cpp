// UninstallZOLVAN.exe: removes an installation of the calculator.
#include <windows.h>

#include "common/win/library_search.h"
#include "common/win/message_box.h"
#include "common/win/message_loop.h"
#include "common/win/owner.h"
#include "uninstaller/app/uninstall_window.h"

#include <commctrl.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Runs first, before the window code can load any further libraries.
    zolvan::win::restrictLibrarySearch();
    zolvan::win::enforceRedirectionTrust();
    // The shortcut library makes shell calls, which want COM on this thread.
    const zolvan::win::ComApartment com =
        zolvan::win::joinComApartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // Stays 1 when the window throws before the message loop returns.
    int exitCode = 1;
    try {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);

        zolvan::uninstaller::UninstallWindow window(instance);
        window.show(showCommand);

        // The loop's result becomes the exit code; the lambda hands the loop the window's current
        // handle.
        exitCode = zolvan::win::runMessageLoop([&window] { return window.handle(); });
    } catch (const std::exception &error) {
        // No owner window is given, since the window may already be gone. The COM apartment
        // outlives the window and is left on return.
        zolvan::win::messageBox(nullptr, error.what(), std::nullopt, zolvan::win::Buttons::Ok,
                                zolvan::win::Icon::Stop);
    }
    return exitCode;
}
