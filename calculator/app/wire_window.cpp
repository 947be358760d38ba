#include "calculator/app/wire_window.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/input_box.h"
#include "calculator/app/window_picture_paint.h"
#include "calculator/app/wire_window_controls.h"
#include "calculator/core/window_check.h"
#include "calculator/help/win/html_help.h"
#include "common/win/dpi.h"
#include "common/win/owner.h"
#include "common/win/table_window.h"

namespace zolvan::calculator {
namespace {

constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_BORDER;
constexpr const char *kCaption = "Провод и окно";

class WireWindow : public win::TableWindow {
public:
    WireWindow(HWND owner, std::string curDir, const Windings &design, WireWindowInputs &inputs);
    ~WireWindow() override { endModal(); }

    // Opens with the focus in the window's first size, the question it
    // answers, its text selected so that typing replaces it.
    void runModal() {
        HWND first = control(isToroid(design_.coreType) ? wire::WindowDiameter : wire::WindowWidth);
        SendMessageW(first, EM_SETSEL, 0, -1);
        TableWindow::runModal(owner_, first);
    }

private:
    void onCommand(int id, int code) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void show();
    void paintPicture(const DRAWITEMSTRUCT &item) const;

    HWND owner_;
    std::string curDir_;
    const Windings &design_;
    WireWindowInputs &inputs_;
    std::vector<std::pair<int, std::string WireWindowInputs::*>> boxes_;
    WindowPicture picture_;
};

WireWindow::WireWindow(HWND owner, std::string curDir, const Windings &design,
                       WireWindowInputs &inputs)
    : owner_(owner), curDir_(std::move(curDir)), design_(design), inputs_(inputs),
      boxes_(wireInputBoxes(design.coreType)) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    create(instance,
           {.className = wire::kWindowClass,
            .caption = kCaption,
            .style = kWindowStyle,
            .clientArea = {kWireClientWidthTwips, kWireClientHeightTwips},
            .creationError = "Не удалось открыть окно «Провод и окно»"},
           wireWindowControls(design.coreType), owner);
    for (const auto &[id, field] : boxes_) {
        setText(id, inputs_.*field);
        filterKeys(control(id));
    }
    show();
}

void WireWindow::onCommand(int id, int code) {
    switch (id) {
    case wire::Close:
    case IDCANCEL: // Esc
        endModal();
        return;
    default:
        break;
    }
    if (code != EN_CHANGE) {
        return;
    }
    for (const auto &[box, field] : boxes_) {
        if (box == id) {
            inputs_.*field = text(id);
            show();
        }
    }
}

std::optional<LRESULT> WireWindow::onMessage(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.CtlID != static_cast<UINT>(wire::Picture)) {
            break;
        }
        paintPicture(item);
        return TRUE;
    }
    case WM_HELP:
        // Every part of the window has the one topic.
        openHelp(curDir_, kWireHelpContext);
        return TRUE;
    case WM_CLOSE:
        endModal();
        return 0;
    }
    return std::nullopt;
}

void WireWindow::show() {
    const WireWindowView view = wireWindowView(design_, inputs_);
    for (const auto &[id, text] : wireWindowTexts(view)) {
        setText(id, text);
    }
    setTextColour(wire::Verdict,
                  view.verdictWarns ? std::optional<COLORREF>(kOverLimitColour) : std::nullopt);
    picture_ = view.picture;
    InvalidateRect(control(wire::Picture), nullptr, FALSE);
}

// Drawn in memory first, so that typing does not make the picture flicker;
// straight onto the screen where memory for it is refused.
void WireWindow::paintPicture(const DRAWITEMSTRUCT &item) const {
    const RECT box = item.rcItem;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    const int dpi = win::windowDpi(handle());
    const win::DeviceContext memory(CreateCompatibleDC(item.hDC));
    const win::Bitmap bitmap(memory ? CreateCompatibleBitmap(item.hDC, width, height) : nullptr);
    if (!bitmap) {
        const win::Selection fontSelection(item.hDC, font);
        paintWindowPicture(item.hDC, box, picture_, dpi);
        return;
    }
    const win::Selection bitmapSelection(memory.get(), bitmap.get());
    const win::Selection fontSelection(memory.get(), font);
    paintWindowPicture(memory.get(), {0, 0, width, height}, picture_, dpi);
    BitBlt(item.hDC, box.left, box.top, width, height, memory.get(), 0, 0, SRCCOPY);
}

} // namespace

void showWireWindow(HWND owner, const std::string &curDir, const Windings &design,
                    WireWindowInputs &inputs) {
    WireWindow(owner, curDir, design, inputs).runModal();
}

} // namespace zolvan::calculator
