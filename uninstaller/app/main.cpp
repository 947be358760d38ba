// UninstallZOLVAN.exe: removes an installation of the calculator.
#include <windows.h>

#include "common/win/library_search.h"
#include "common/win/message_box.h"
#include "uninstaller/app/uninstall_window.h"

#include <commctrl.h>
#include <objbase.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    zolvan::win::restrictLibrarySearch();
    zolvan::win::enforceRedirectionTrust();
    // The shortcut library makes shell calls, which want COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int exitCode = 1;
    try {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);

        zolvan::uninstaller::UninstallWindow window(instance);
        window.show(showCommand);

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Tab and Shift+Tab walk the controls as in a dialog.
            if (!IsDialogMessageW(window.handle(), &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        exitCode = static_cast<int>(message.wParam);
    } catch (const std::exception &error) {
        zolvan::win::messageBox(nullptr, error.what(), std::nullopt, zolvan::win::Buttons::Ok,
                                zolvan::win::Icon::Stop);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return exitCode;
}
