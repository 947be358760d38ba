#include "calculator/app/about_box.h"

#include "calculator/app/about_box_controls.h"
#include "calculator/app/browser_object.h"
#include "calculator/app/control_ids.h"
#include "calculator/core/about_text.h"
#include "common/win/dpi.h"
#include "common/win/message_box.h"
#include "common/win/window_class.h"
#include "common/win/wide.h"

#include <objbase.h>
#include <shellapi.h>

#include <memory>
#include <stdexcept>

namespace zolvan::calculator {
namespace {

constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_BORDER;
constexpr int kIconId = 1;
constexpr const char *kCaption = "About Programm";
constexpr const char *kBrowserFailure = "Ошибка отображения файла";

// The browser object is a COM object of this thread's apartment.
class ComApartment {
public:
    ComApartment() : ready_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;
    ~ComApartment() {
        if (ready_) {
            CoUninitialize();
        }
    }

private:
    bool ready_;
};

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using BitmapPtr = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

class AboutBox {
public:
    AboutBox(HWND owner, std::string curDir);
    AboutBox(const AboutBox &) = delete;
    AboutBox &operator=(const AboutBox &) = delete;
    ~AboutBox();

    void runModal();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void command(int id, int code);
    void resize(int dpi);
    void close();
    void writeMail();
    void openSite();

    HWND owner_;
    std::string curDir_;
    ComApartment com_; // outlives explorer_
    BrowserObject explorer_;
    BitmapPtr picture_;
    HWND window_ = nullptr;
    std::unique_ptr<win::ControlTable> controls_;
};

void registerClass(HINSTANCE instance, WNDPROC proc) {
    win::registerWindowClass(instance, about::kWindowClass, proc, kIconId);
}

AboutBox::AboutBox(HWND owner, std::string curDir) : owner_(owner), curDir_(std::move(curDir)) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    registerClass(instance, windowProc);
    window_ = CreateWindowExW(0, about::kWindowClass, win::widen(kCaption).c_str(), kWindowStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                              nullptr, instance, this);
    if (!window_) {
        throw std::runtime_error("Could not create the About box: " +
                                 win::systemErrorText(GetLastError()));
    }
    const int dpi = win::windowDpi(window_);
    controls_ = std::make_unique<win::ControlTable>(window_, aboutBoxControls(), dpi);
    picture_.reset(static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(kAboutPictureId),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    SendMessageW((*controls_)[about::Image2], STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(picture_.get()));
    resize(dpi);
}

AboutBox::~AboutBox() {
    if (IsWindow(window_)) {
        close();
    }
}

void AboutBox::runModal() {
    EnableWindow(owner_, FALSE);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus((*controls_)[about::Command1]);

    MSG message;
    while (IsWindow(window_)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam)); // for the main loop
            }
            break;
        }
        // Tab, Enter and Esc as in a dialog.
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void AboutBox::close() {
    // The owner is enabled first, so that it is the window activated next.
    EnableWindow(owner_, TRUE);
    DestroyWindow(window_);
}

void AboutBox::resize(int dpi) {
    const SIZE outer = win::outerSizeForClient(twipsToPixels(kAboutClientWidthTwips, dpi),
                                               twipsToPixels(kAboutClientHeightTwips, dpi),
                                               kWindowStyle, 0, false, dpi);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK AboutBox::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *self = reinterpret_cast<AboutBox *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->controls_) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT AboutBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (const auto brush = controls_->colour(message, reinterpret_cast<HDC>(wParam),
                                                 reinterpret_cast<HWND>(lParam))) {
            return *brush;
        }
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == (*controls_)[about::Label2]) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        close();
        return 0;
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        controls_->layout(HIWORD(wParam));
        resize(HIWORD(wParam));
        return 0;
    }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void AboutBox::command(int id, int code) {
    switch (id) {
    case about::Command1:
    case IDOK:     // Enter
    case IDCANCEL: // Esc
        close();
        break;
    case about::Label2:
        if (code == STN_CLICKED) {
            writeMail();
        }
        break;
    case about::Label5:
        if (code == STN_CLICKED) {
            openSite();
        }
        break;
    default:
        break;
    }
}

void AboutBox::writeMail() {
    // What the shell or the mail program shows on a failure is all the user sees.
    const std::string link = std::string("mailto:") + kAboutEmail;
    ShellExecuteW(window_, L"open", win::widen(link).c_str(), L"", win::widen(curDir_).c_str(),
                  SW_SHOWNORMAL);
}

void AboutBox::openSite() {
    // The address goes to the browser exactly as the label shows it.
    wchar_t shown[256] = L"";
    GetWindowTextW((*controls_)[about::Label5], shown, 256);
    if (const auto failure = explorer_.openNew(win::narrow(shown))) {
        win::messageBox(window_, kBrowserFailure, *failure, win::Buttons::Ok, win::Icon::None);
    }
}

} // namespace

void showAboutBox(HWND owner, const std::string &curDir) {
    AboutBox(owner, curDir).runModal();
}

} // namespace zolvan::calculator
