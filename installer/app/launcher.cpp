#include "installer/app/launcher.h"

#include "common/win/elevation.h"
#include "common/win/message_box.h"
#include "common/win/owner.h"
#include "common/win/single_instance.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "installer/app/com_callers.h"
#include "installer/core/launcher.h"
#include "setup/install_layout.h"

#include <exdisp.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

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

// The shell object of the desktop's own window, which runs in the desktop
// shell's process: what it opens runs with the rights the user's desktop
// has, whatever this process's. Empty when there is no desktop shell to ask.
win::ComPtr<IShellDispatch2> desktopShell() {
    win::ComPtr<IShellWindows> windows;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                windows.putVoid()))) {
        return {};
    }
    VARIANT desktop{};
    desktop.vt = VT_I4;
    desktop.lVal = CSIDL_DESKTOP;
    VARIANT none{};
    long window = 0;
    win::ComPtr<IDispatch> found;
    // S_FALSE, with nothing, when the desktop has no window of the shell's.
    if (windows->FindWindowSW(&desktop, &none, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH,
                              found.put()) != S_OK ||
        !found) {
        return {};
    }
    win::ComPtr<IServiceProvider> services;
    win::ComPtr<IShellBrowser> browser;
    win::ComPtr<IShellView> view;
    win::ComPtr<IDispatch> background;
    win::ComPtr<IShellFolderViewDual> folderView;
    win::ComPtr<IDispatch> application;
    win::ComPtr<IShellDispatch2> shell;
    if (FAILED(found->QueryInterface(IID_IServiceProvider, services.putVoid())) ||
        FAILED(
            services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.putVoid())) ||
        FAILED(browser->QueryActiveShellView(view.put())) ||
        FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.putVoid())) ||
        FAILED(background->QueryInterface(IID_IShellFolderViewDual, folderView.putVoid())) ||
        FAILED(folderView->get_Application(application.put())) ||
        FAILED(application->QueryInterface(IID_IShellDispatch2, shell.putVoid()))) {
        return {};
    }
    return shell;
}

VARIANT textVariant(const win::Bstr &text) {
    VARIANT variant{};
    variant.vt = VT_BSTR;
    variant.bstrVal = text.get();
    return variant;
}

class Launcher : public LauncherHost {
public:
    explicit Launcher(int showCommand) : showCommand_(showCommand) {}

    FlagHolder takeFlag() override {
        instance_.emplace(kLauncherFlag);
        return holderOf(*instance_);
    }

    void releaseFlag() override {
        if (instance_) {
            instance_->release();
        }
    }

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

    std::optional<bool> runsElevated() override { return win::runsElevated(); }

    bool secureCom() override { return secureComCalls(); }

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

    // With this process's own token. Waits until the shell has started it,
    // as this process ends next.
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

    bool openFromDesktop(const std::vector<std::string> &paths) override {
        const win::ComPtr<IShellDispatch2> shell = desktopShell();
        if (!shell) {
            return false;
        }
        // Lets what the shell opens come to the front; without it, it opens
        // behind, which is no reason not to open it.
        CoAllowSetForegroundWindow(shell.get(), nullptr);
        const win::Bstr none(SysAllocString(L""));
        const win::Bstr verb(SysAllocString(L"open"));
        VARIANT show{};
        show.vt = VT_I4;
        show.lVal = SW_SHOWNORMAL;
        for (const std::string &path : paths) {
            const win::Bstr file(SysAllocString(win::widen(path).c_str()));
            // A failure is not reported, as with the launcher's own opening;
            // the shell has run each before it answers.
            shell->ShellExecute(file.get(), textVariant(none), textVariant(none), textVariant(verb),
                                show);
        }
        return true;
    }

    void show(const Message &message) override { installer::show(message); }

private:
    int showCommand_;
    // Held while the worker runs, so a second start is turned away.
    std::optional<win::SingleInstance> instance_;
};

} // namespace

FlagHolder holderOf(const win::SingleInstance &flag) {
    switch (flag.holder()) {
    case win::SingleInstance::Holder::Nobody:
        return FlagHolder::Nobody;
    case win::SingleInstance::Holder::AnotherCopy:
        return FlagHolder::Setup;
    case win::SingleInstance::Holder::Stranger:
        break;
    }
    return FlagHolder::Stranger;
}

void show(const Message &message) {
    win::messageBox(nullptr, message.text,
                    message.caption ? std::optional<std::string>(*message.caption) : std::nullopt,
                    win::Buttons::Ok,
                    message.notice == Notice::Stop ? win::Icon::Stop : win::Icon::Information);
}

std::uint32_t runLauncherProcess(int showCommand) {
    // The shell's calls, and the desktop shell's object, use COM.
    const win::ComApartment com =
        win::joinComApartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    Launcher launcher(showCommand);
    return runLauncher(launcher);
}

} // namespace zolvan::installer
