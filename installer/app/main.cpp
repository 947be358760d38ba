// InstallZOLVAN.exe: the setup wizard.
#include <windows.h>

#include "common/win/library_search.h"
#include "common/win/message_box.h"
#include "common/win/single_instance.h"
#include "installer/app/wizard.h"

#include <commctrl.h>
#include <objbase.h>

#include <exception>
#include <string>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    zolvan::win::restrictLibrarySearch();
    const zolvan::win::SingleInstance instanceFlag("Local\\ZolvanSetup.Running");
    if (instanceFlag.anotherRuns()) {
        zolvan::win::messageBox(nullptr, zolvan::installer::kSecondCopyText,
                                std::string(zolvan::installer::kSecondCopyCaption),
                                zolvan::win::Buttons::Ok, zolvan::win::Icon::Stop);
        return 0;
    }
    // The folder dialog and the folder-creating object want COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int exitCode = 1;
    try {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                            ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);

        zolvan::installer::Wizard wizard(instance);
        wizard.start(showCommand);

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Tab and Shift+Tab walk the controls as in a dialog.
            if (!IsDialogMessageW(wizard.window(), &message)) {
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
