// zolvan.exe: the welding-transformer calculator.
#include <windows.h>

#include "calculator/app/main_window.h"
#include "common/win/message_box.h"
#include "common/win/program_folder.h"
#include "common/win/single_instance.h"

#include <commctrl.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    zolvan::win::SingleInstance instanceFlag("Local\\ZolvanCalculator.Running");
    if (instanceFlag.anotherRuns()) {
        zolvan::win::messageBox(nullptr, "Проект уже запущен!", std::nullopt);
        return 0;
    }
    try {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                            ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);

        zolvan::calculator::MainWindow window(instance, zolvan::win::programFolder(), instanceFlag);
        window.show(showCommand);

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Tab and Shift+Tab walk the controls as in a dialog.
            if (!IsDialogMessageW(window.handle(), &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        return static_cast<int>(message.wParam);
    } catch (const std::exception &error) {
        zolvan::win::messageBox(nullptr, error.what(), std::nullopt, zolvan::win::Buttons::Ok,
                                zolvan::win::Icon::Stop);
        return 1;
    }
}
