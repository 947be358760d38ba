/*
 * Opens a file as the signed-in user by reaching the desktop's shell through COM. It finds the
 * desktop among the shell's windows, walks from it to the view's background object and its
 * Application, and calls that object's ShellExecute, so the file opens in the shell's own process.
 * openAsUser tries that route first and falls back to ShellExecuteW from this process.
 */
#include "installer/app/user_shell.h"

#include <windows.h>

#include <exdisp.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <wrl/client.h>

#include "common/win/wide.h"

namespace zolvan::installer {
namespace {

using Microsoft::WRL::ComPtr;

// Owns one BSTR, allocated from the text and freed once when the object goes. Copying is deleted,
// so no two objects free the same string.
class Bstr {
public:
    explicit Bstr(const std::wstring &text) : value_(SysAllocString(text.c_str())) {}
    Bstr(const Bstr &) = delete;
    Bstr &operator=(const Bstr &) = delete;
    ~Bstr() { SysFreeString(value_); }
    BSTR get() const { return value_; }

private:
    BSTR value_;
};

// The variant only borrows the Bstr's string. It must not outlive `text`, and VariantClear on it
// would free the string a second time.
VARIANT textVariant(const Bstr &text) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text.get();
    return value;
}

// The shell's automation object behind the desktop window, which lives in
// the user's own, unelevated shell process.
ComPtr<IShellDispatch2> desktopShell() {
    // Without the desktop's shell window there is no desktop to find, and the caller falls back.
    if (!GetShellWindow()) {
        return nullptr;
    }
    ComPtr<IShellWindows> windows;
    // CLSCTX_LOCAL_SERVER reaches the ShellWindows object of the running shell's process rather
    // than creating one in this process.
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                IID_PPV_ARGS(&windows)))) {
        return nullptr;
    }
    VARIANT desktop;
    VariantInit(&desktop);
    desktop.vt = VT_I4;
    desktop.lVal = CSIDL_DESKTOP;
    VARIANT none;
    VariantInit(&none);
    long window = 0;
    ComPtr<IDispatch> found;
    // Anything but S_OK, including S_FALSE, counts as not found, as does a null dispatch.
    if (windows->FindWindowSW(&desktop, &none, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, &found) !=
            S_OK ||
        !found) {
        return nullptr;
    }
    ComPtr<IServiceProvider> services;
    ComPtr<IShellBrowser> browser;
    ComPtr<IShellView> view;
    ComPtr<IDispatch> background;
    ComPtr<IShellFolderViewDual> folderView;
    ComPtr<IDispatch> application;
    ComPtr<IShellDispatch2> shell;
    // Each query needs the result of the one before it; the first failure ends the chain and
    // yields no shell.
    if (FAILED(found.As(&services)) ||
        FAILED(services->QueryService(SID_STopLevelBrowser, IID_PPV_ARGS(&browser))) ||
        FAILED(browser->QueryActiveShellView(&view)) ||
        FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_PPV_ARGS(&background))) ||
        FAILED(background.As(&folderView)) || FAILED(folderView->get_Application(&application)) ||
        FAILED(application.As(&shell))) {
        return nullptr;
    }
    return shell;
}

} // namespace

OpenedBy openAsUser(const std::string &path,
                    const std::function<bool(const std::string &)> &openThroughDesktopShell,
                    const std::function<void(const std::string &)> &openDirectly) {
    if (openThroughDesktopShell(path)) {
        return OpenedBy::DesktopShell;
    }
    openDirectly(path);
    return OpenedBy::Installer;
}

bool openThroughDesktopShell(const std::string &path) {
    const ComPtr<IShellDispatch2> shell = desktopShell();
    if (!shell) {
        return false;
    }
    const Bstr file(win::widen(path));
    const Bstr empty(L"");
    const Bstr open(L"open");
    VARIANT show;
    VariantInit(&show);
    show.vt = VT_I4;
    show.lVal = SW_SHOWNORMAL;
    // The temporaries from textVariant borrow `file`, `empty` and `open`, which live until this
    // function returns, past the call.
    return SUCCEEDED(shell->ShellExecute(file.get(), textVariant(empty), textVariant(empty),
                                         textVariant(open), show));
}

void openDirectly(const std::string &path) {
    ShellExecuteW(nullptr, L"open", win::widen(path).c_str(), L"", L"", SW_SHOWNORMAL);
}

} // namespace zolvan::installer
