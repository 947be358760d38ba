/*
 * Runs the modal wire-and-window dialog for one design over its owner. The constructor lays out
 * the controls for the design's core type, fills the input boxes from the stored inputs, and calls
 * show. show recomputes a WireWindowView from the design and inputs(), writes every result text,
 * colours the verdict, and keeps the picture in picture_. It then invalidates the owner-drawn
 * picture control, whose WM_DRAWITEM reaches paintPicture, and paintPicture paints only from
 * picture_. design_ is a reference, so the Windings passed in must outlive the window, which
 * runModal within showWireWindow ensures.
 */
#include "calculator/app/wire_window.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/design_window.h"
#include "calculator/app/window_picture_paint.h"
#include "calculator/app/wire_window_controls.h"
#include "calculator/core/window_check.h"
#include "common/win/dpi.h"
#include "common/win/owner.h"

namespace zolvan::calculator {
namespace {

class WireWindow : public DesignWindow {
public:
    WireWindow(HWND owner, std::string curDir, const Windings &design, TypedInputs &inputs);

    // Opens with the focus in the window's first size, the question it answers.
    void runModal() {
        DesignWindow::runModal(design_.coreType == CoreType::Toroid ? wire::WindowDiameter
                                                                    : wire::WindowWidth);
    }

private:
    void show() override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintPicture(const DRAWITEMSTRUCT &item) const;

    // Held by reference: the caller's Windings must outlive this object.
    const Windings &design_;
    // The last picture show computed; paintPicture draws this without recomputing.
    WindowPicture picture_;
};

WireWindow::WireWindow(HWND owner, std::string curDir, const Windings &design, TypedInputs &inputs)
    : DesignWindow(owner, std::move(curDir),
                   {.className = wire::kWindowClass,
                    .caption = "Провод и окно",
                    .clientArea = {kWireClientWidthTwips, kWireClientHeightTwips},
                    .closeId = wire::Close,
                    .helpContext = kWireHelpContext},
                   wireWindowControls(design.coreType), inputs, wireInputBoxes(design.coreType)),
      design_(design) {
    // The boxes take the stored inputs, then show computes the results from them.
    fillBoxes();
    show();
}

std::optional<LRESULT> WireWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        // Only the picture control is drawn here; every other message and item goes to
        // DesignWindow.
        if (item.CtlID == static_cast<UINT>(wire::Picture)) {
            paintPicture(item);
            // TRUE tells the system the item has been drawn.
            return TRUE;
        }
    }
    return DesignWindow::onMessage(message, wParam, lParam);
}

void WireWindow::show() {
    const WireWindowView view = wireWindowView(design_, inputs());
    for (const auto &[id, text] : wireWindowTexts(view)) {
        setText(id, text);
    }
    setTextColour(wire::Verdict,
                  view.verdictWarns ? std::optional<COLORREF>(kOverLimitColour) : std::nullopt);
    picture_ = view.picture;
    // FALSE skips erasing: paintWindowPicture paints the whole box itself.
    InvalidateRect(control(wire::Picture), nullptr, FALSE);
}

// Drawn in memory first, so that typing does not make the picture flicker;
// straight onto the screen where memory for it is refused.
void WireWindow::paintPicture(const DRAWITEMSTRUCT &item) const {
    const RECT box = item.rcItem;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // The control's font, so the words match the rest of the window.
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    const int dpi = win::windowDpi(handle());
    const win::DeviceContext memory(CreateCompatibleDC(item.hDC));
    // A bitmap is only tried when the memory context exists; either failing falls back to painting
    // straight onto item.hDC.
    const win::Bitmap bitmap(memory ? CreateCompatibleBitmap(item.hDC, width, height) : nullptr);
    if (!bitmap) {
        const win::Selection fontSelection(item.hDC, font);
        paintWindowPicture(item.hDC, box, picture_, dpi);
        return;
    }
    const win::Selection bitmapSelection(memory.get(), bitmap.get());
    const win::Selection fontSelection(memory.get(), font);
    // Painted at the bitmap's origin, then copied whole to the item's place in one BitBlt.
    paintWindowPicture(memory.get(), {0, 0, width, height}, picture_, dpi);
    BitBlt(item.hDC, box.left, box.top, width, height, memory.get(), 0, 0, SRCCOPY);
}

} // namespace

void showWireWindow(HWND owner, const std::string &curDir, const Windings &design,
                    TypedInputs &inputs) {
    // A temporary: it is destroyed once runModal returns after the window closes.
    WireWindow(owner, curDir, design, inputs).runModal();
}

} // namespace zolvan::calculator
