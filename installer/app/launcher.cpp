#include "installer/app/launcher.h"

#include "common/win/message_box.h"
#include "common/win/owner.h"
#include "common/win/single_instance.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "installer/core/launcher.h"
#include "setup/install_layout.h"

#include <shellapi.h>

namespace zolvan::installer {
namespace {

std::wstring ownPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) {
            throw win::systemFailure("Не удалось узнать путь к программе установки",
                                     GetLastError());
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

class Launcher : public LauncherHost {
public:
    explicit Launcher(int showCommand) : showCommand_(showCommand) {}

    bool anotherCopyRuns() override { return instance_.anotherRuns(); }

    WorkerEnd runWorker() override {
        const std::wstring self = ownPath();
        const std::wstring parameters = win::widen(kWorkerSwitch);
        SHELLEXECUTEINFOW execute{};
        execute.cbSize = sizeof execute;
        execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        execute.lpVerb = L"runas";
        execute.lpFile = self.c_str();
        execute.lpParameters = parameters.c_str();
        execute.nShow = showCommand_;
        if (!ShellExecuteExW(&execute)) {
            const DWORD error = GetLastError();
            if (error == ERROR_CANCELLED) {
                return {.declined = true};
            }
            throw win::systemFailure("Не удалось запустить с правами администратора программу",
                                     win::narrow(self), error);
        }
        const win::KernelHandle worker(execute.hProcess);
        if (!worker) {
            throw win::systemFailure("Не удалось запустить с правами администратора программу",
                                     win::narrow(self), ERROR_INVALID_HANDLE);
        }
        // Messages are handled meanwhile: the shell may have sent this
        // thread's hidden windows some.
        while (MsgWaitForMultipleObjects(1, &execute.hProcess, FALSE, INFINITE, QS_ALLINPUT) ==
               WAIT_OBJECT_0 + 1) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
        }
        DWORD exitCode = 0;
        if (!GetExitCodeProcess(worker.get(), &exitCode)) {
            throw win::systemFailure("Не удалось узнать, чем закончилась программа установки",
                                     GetLastError());
        }
        return {.exitCode = exitCode};
    }

    // HKEY_LOCAL_MACHINE, where only administrators write: no user can turn
    // the launcher to another file there.
    std::optional<std::string> installedCalculator() override {
        const std::wstring key = win::widen(setup::kProgramKey);
        const std::wstring name = win::widen(setup::kProgramValue);
        DWORD size = 0;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                         nullptr, &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        size = DWORD(value.size() * sizeof(wchar_t));
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                         value.data(), &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        value.resize(wcsnlen(value.c_str(), value.size()));
        return win::narrow(value);
    }

    // With this process's own token: the user's, as they started the
    // installer. Waits until the shell has started it, as this process ends
    // next.
    void open(const std::string &path) override {
        const std::wstring file = win::widen(path);
        SHELLEXECUTEINFOW execute{};
        execute.cbSize = sizeof execute;
        execute.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        execute.lpVerb = L"open";
        execute.lpFile = file.c_str();
        execute.nShow = SW_SHOWNORMAL;
        ShellExecuteExW(&execute); // a failure is not reported
    }

    void show(std::string_view text, std::optional<std::string_view> caption,
              Notice notice) override {
        win::messageBox(
            nullptr, text, caption ? std::optional<std::string>(*caption) : std::nullopt,
            win::Buttons::Ok, notice == Notice::Stop ? win::Icon::Stop : win::Icon::Information);
    }

private:
    int showCommand_;
    // Held while the worker runs, so a second start is turned away.
    win::SingleInstance instance_{"Local\\ZolvanSetup.Running"};
};

} // namespace

std::uint32_t runLauncherProcess(int showCommand) {
    // The shell's calls may use COM objects of their own.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::uint32_t exitCode = kWorkerFailed;
    {
        Launcher launcher(showCommand);
        exitCode = runLauncher(launcher);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return exitCode;
}

} // namespace zolvan::installer
