// zolvan.exe: the welding-transformer calculator.
#include <windows.h>

#include "calculator/app/main_window.h"
#include "common/win/message_box.h"
#include "common/win/message_loop.h"
#include "common/win/program_folder.h"
#include "common/win/single_instance.h"

#include <commctrl.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The flag is kept for the program's whole run and is handed to the main window, which lets it
    // go when the window is destroyed.
    zolvan::win::SingleInstance instanceFlag("Local\\ZolvanCalculator.Running");
    if (instanceFlag.anotherRuns()) {
        // A second start only reports this and exits with 0, before any window or control is
        // created.
        zolvan::win::messageBox(nullptr, "Проект уже запущен!", std::nullopt);
        return 0;
    }
    try {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                            ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        // The common control classes are registered before any window that uses them is created.
        InitCommonControlsEx(&controls);

        zolvan::calculator::MainWindow window(instance, zolvan::win::programFolder(), instanceFlag);
        window.show(showCommand);

        return zolvan::win::runMessageLoop([&window] { return window.handle(); });
    } catch (const std::exception &error) {
        zolvan::win::messageBox(nullptr, error.what(), std::nullopt, zolvan::win::Buttons::Ok,
                                zolvan::win::Icon::Stop);
        return 1;
    }
}
