// InstallZOLVAN.exe: the setup wizard. Started plainly it is the launcher,
// with the rights it was started with; started by the launcher with
// administrator rights and the worker's switch it is the worker, which shows
// the wizard and does the work.
#include <windows.h>

#include "common/win/elevation.h"
#include "common/win/library_search.h"
#include "common/win/message_box.h"
#include "common/win/message_loop.h"
#include "common/win/owner.h"
#include "common/win/single_instance.h"
#include "common/win/wide.h"
#include "installer/app/launcher.h"
#include "installer/app/wizard.h"
#include "installer/core/launcher.h"

#include <commctrl.h>

#include <exception>
#include <optional>
#include <string>

namespace {

using namespace zolvan;

std::uint32_t runWorker(HINSTANCE instance, int showCommand) {
    if (!win::runsElevated().value_or(false)) {
        win::messageBox(nullptr, installer::kWorkerNotElevatedText, std::nullopt, win::Buttons::Ok,
                        win::Icon::Stop);
        return installer::kWorkerFailed;
    }
    // One worker at a time, whoever started it: a flag no user can take
    // first, held until this process ends.
    std::optional<win::SingleInstance> flag;
    try {
        flag.emplace(win::SingleInstance::ofAdministrators(
            installer::kWorkerNamespace, installer::kWorkerFlag, installer::kWorkerFallbackFlag));
    } catch (const std::exception &error) {
        win::messageBox(nullptr, error.what(), std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        return installer::kWorkerFailed;
    }
    if (const auto refusal = installer::flagRefusal(installer::holderOf(*flag), flag->name())) {
        installer::show(*refusal);
        return installer::kWorkerFailed;
    }
    // The folder dialog and the shortcut library want COM on this thread.
    const win::ComApartment com =
        win::joinComApartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::uint32_t exitCode = installer::kWorkerFailed;
    try {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                            ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);

        installer::Wizard wizard(instance);
        wizard.start(showCommand);

        // Each step has a window of its own.
        exitCode =
            static_cast<std::uint32_t>(win::runMessageLoop([&wizard] { return wizard.window(); }));
    } catch (const std::exception &error) {
        win::messageBox(nullptr, error.what(), std::nullopt, win::Buttons::Ok, win::Icon::Stop);
    }
    return exitCode;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
    zolvan::win::restrictLibrarySearch();
    if (zolvan::installer::isWorkerCommandLine(zolvan::win::narrow(commandLine))) {
        zolvan::win::enforceRedirectionTrust();
        return static_cast<int>(runWorker(instance, showCommand));
    }
    return static_cast<int>(zolvan::installer::runLauncherProcess(showCommand));
}
