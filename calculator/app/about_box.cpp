/*
 * Shows a modal About box over an owner window. The constructor builds the window from the control
 * table and puts the loaded bitmap into the picture control, and runModal then blocks in
 * TableWindow's modal loop until endModal is called. A click on the e-mail label opens a mailto
 * link through the shell. A click on the site label has the browser object open the label's text,
 * and a failure is shown in a message box while the box stays open. The COM apartment is joined
 * before the browser object is made and left after it is released.
 */
#include "calculator/app/about_box.h"

#include "calculator/app/about_box_controls.h"
#include "calculator/app/browser_object.h"
#include "calculator/app/control_ids.h"
#include "calculator/core/about_text.h"
#include "common/win/message_box.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/table_window.h"
#include "common/win/wide.h"

#include <shellapi.h>

namespace zolvan::calculator {
namespace {

// Caption, system menu and border only: the box cannot be resized, minimised or maximised.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_BORDER;
constexpr const char *kCaption = "About Programm";
constexpr const char *kBrowserFailure = "Ошибка отображения файла";

class AboutBox : public win::TableWindow {
public:
    AboutBox(HWND owner, std::string curDir, BrowserFactory createBrowser);
    ~AboutBox() override;

    void runModal();

private:
    void onCommand(int id, int code) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void writeMail();
    void openSite();

    // Kept for runModal, which runs the modal loop over this window.
    HWND owner_;
    // Used as the working directory of the mailto shell call.
    std::string curDir_;
    // The browser object is a COM object of this thread's apartment. Where the
    // thread cannot join one, making the object fails and says why.
    win::ComApartment com_ = win::joinComApartment(COINIT_APARTMENTTHREADED); // outlives explorer_
    BrowserObject explorer_;
    // Owns the loaded bitmap, so it lives as long as the window that shows it.
    win::Bitmap picture_;
};

AboutBox::AboutBox(HWND owner, std::string curDir, BrowserFactory createBrowser)
    : owner_(owner), curDir_(std::move(curDir)), explorer_(createBrowser) {
    // The instance comes from the owner's window, so the window class and the bitmap resource are
    // looked up in the owner's module.
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    create(instance,
           {.className = about::kWindowClass,
            .caption = kCaption,
            .style = kWindowStyle,
            .clientArea = {kAboutClientWidthTwips, kAboutClientHeightTwips},
            .creationError = "Не удалось открыть окно «О программе»"},
           aboutBoxControls(), owner);
    // Width and height of 0 with LR_CREATEDIBSECTION load the bitmap at its own size as a DIB
    // section.
    picture_.reset(static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(kAboutPictureId),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    SendMessageW(control(about::Picture), STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(picture_.get()));
}

AboutBox::~AboutBox() {
    // Ending the modal state here as well covers every way the object goes away, including an
    // exception thrown out of runModal.
    endModal();
}

void AboutBox::runModal() {
    TableWindow::runModal(owner_, control(about::Ok));
}

std::optional<LRESULT> AboutBox::onMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    // wParam is the window under the cursor. Returning TRUE only over the e-mail label stops
    // default handling from setting the arrow back; any other window falls through to default
    // handling.
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == control(about::Email)) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    // Returning 0 keeps the default handler from destroying the window itself; endModal ends the
    // loop instead.
    case WM_CLOSE:
        endModal();
        return 0;
    }
    return std::nullopt;
}

void AboutBox::onCommand(int id, int code) {
    switch (id) {
    case about::Ok:
    // The dialog keys Enter and Esc arrive as these two commands.
    case IDOK:     // Enter
    case IDCANCEL: // Esc
        endModal();
        break;
    case about::Email:
        // Labels send STN_CLICKED only because the control table gives them SS_NOTIFY.
        if (code == STN_CLICKED) {
            writeMail();
        }
        break;
    case about::Site:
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
    ShellExecuteW(handle(), L"open", win::widen(link).c_str(), L"", win::widen(curDir_).c_str(),
                  SW_SHOWNORMAL);
}

void AboutBox::openSite() {
    // The address goes to the browser exactly as the label shows it.
    try {
        // Each click makes a new browser object; openNew throws win::Failure on any failed step.
        explorer_.openNew(text(about::Site));
    } catch (const win::Failure &failure) {
        // The failure's own description is the box's caption.
        win::messageBox(handle(), kBrowserFailure, failure.what(), win::Buttons::Ok,
                        win::Icon::None);
    }
}

} // namespace

void showAboutBox(HWND owner, const std::string &curDir, BrowserFactory createBrowser) {
    // The temporary lives until runModal returns, and its destructor then ends the modal state and
    // releases the browser object.
    AboutBox(owner, curDir, createBrowser).runModal();
}

} // namespace zolvan::calculator
