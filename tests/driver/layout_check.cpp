/*
 * Finds faults a user would see in a laid-out control table. LaidOutTable builds the table at a
 * given dpi inside a hidden popup of its own, which is destroyed with the object. faults and
 * labelsRunningIntoNeighbours read each control's rectangle in the popup's client coordinates.
 * They measure each control's window text in the control's own font with DrawTextW's DT_CALCRECT,
 * so that wrapping and ampersands are treated as the control would draw them.
 */
#include "tests/driver/layout_check.h"

#include "common/twips.h"
#include "common/win/wide.h"

namespace zolvan::driver {
namespace {

// Maps the window's screen rectangle into its parent's client coordinates; a RECT is passed as its
// two corner POINTs.
RECT rectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

// The extent of `text` drawn as `format` (DrawText's flags) in the window's
// font within `width` pixels, and the font's metrics.
struct TextBox {
    SIZE extent{};
    TEXTMETRICW metrics{};
};
// Selects the font the control reports with WM_GETFONT and puts the old object back before
// releasing the DC. With DT_CALCRECT nothing is drawn: the rectangle grows to the text's size, and
// with DT_WORDBREAK it wraps at `width`.
TextBox measure(HWND window, const std::wstring &text, UINT format, int width) {
    HDC dc = GetDC(window);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    TextBox box;
    GetTextMetricsW(dc, &box.metrics);
    RECT rect{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
    box.extent = {rect.right - rect.left, rect.bottom - rect.top};
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return box;
}

// Formats a rectangle as "(left, top, right, bottom)" for the fault lines.
std::string describe(const RECT &r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Rectangles that only share an edge have an empty intersection, so they do not count as meeting.
bool meets(const RECT &a, const RECT &b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

} // namespace

int textWidth(HWND window, const std::wstring &text) {
    // With width 0 and DT_SINGLELINE the rectangle widens to the full unwrapped text. DT_NOPREFIX
    // counts each "&" as a character.
    return measure(window, text, DT_SINGLELINE | DT_NOPREFIX, 0).extent.cx;
}

SIZE textExtent(HWND window, const std::wstring &text) {
    // Without DT_WORDBREAK, lines break only at the line breaks in the text.
    return measure(window, text, DT_NOPREFIX, 0).extent;
}

// Members are set up in declaration order, so specs_ copies `specs` before table_ takes it by
// move; table_ must stay declared after specs_. The popup has no WS_VISIBLE, so it stays hidden.
LaidOutTable::LaidOutTable(std::vector<win::ControlSpec> specs, int dpi)
    : parent_(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1600, 1200, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr)),
      specs_(specs), dpi_(dpi), table_(parent_, std::move(specs), dpi) {}

LaidOutTable::~LaidOutTable() {
    DestroyWindow(parent_);
}

std::vector<std::string> LaidOutTable::faults() const {
    std::vector<std::string> found;
    const int edge = GetSystemMetrics(SM_CXEDGE);
    // The check box's square and the gap before its text.
    const int checkMark = twipsToPixels(13 * 15 + 4 * 15, dpi_);
    // A push button's text stays clear of its border and of the focus
    // rectangle's line drawn just within it.
    const int buttonMargin = 2 * edge + 1;
    const auto name = [this](const win::ControlSpec &spec) {
        return std::string(spec.name) + " at " + std::to_string(dpi_) + " dpi";
    };
    // Records a text that needs `needed` pixels but gets only `room`.
    const auto cut = [&](const win::ControlSpec &spec, const std::wstring &text, int needed,
                         int room) {
        found.push_back(name(spec) + ": \"" + win::narrow(text) + "\" needs " +
                        std::to_string(needed) + " pixels in " + std::to_string(room));
    };

    for (const win::ControlSpec &frameSpec : specs_) {
        // Only group boxes act as frames; every other control is checked against each of them.
        if (frameSpec.kind != win::ControlKind::GroupBox) {
            continue;
        }
        HWND frameWindow = table_[frameSpec.id];
        const RECT frame = rectInParent(frameWindow);
        const std::wstring caption = win::windowText(frameWindow);
        const TextBox title = measure(frameWindow, caption, DT_SINGLELINE | DT_NOPREFIX, 0);
        // The caption interrupts the top edge a character's width from the left.
        const int captionLeft = frame.left + title.metrics.tmAveCharWidth;
        const RECT captionRect{captionLeft, frame.top, captionLeft + title.extent.cx,
                               frame.top + title.extent.cy};
        // The caption must end before the frame's right border, so the room given is what lies
        // between captionLeft and that border.
        if (captionRect.right > frame.right - edge) {
            cut(frameSpec, caption, title.extent.cx, frame.right - edge - captionLeft);
        }
        // Everything that meets the frame lies within its border, below its caption.
        for (const win::ControlSpec &spec : specs_) {
            if (spec.kind == win::ControlKind::GroupBox) {
                continue;
            }
            const RECT rect = rectInParent(table_[spec.id]);
            // Only controls overlapping this frame are checked, whichever frame their row belongs
            // to.
            if (!meets(rect, frame)) {
                continue;
            }
            if (rect.left < frame.left + edge || rect.right > frame.right - edge ||
                rect.bottom > frame.bottom - edge || rect.top < frame.top + title.extent.cy / 2) {
                found.push_back(name(spec) + " " + describe(rect) + " crosses the border of " +
                                frameSpec.name + " " + describe(frame));
            } else if (meets(rect, captionRect)) {
                found.push_back(name(spec) + " " + describe(rect) + " covers the caption of " +
                                frameSpec.name + " " + describe(captionRect));
            }
        }
    }

    for (const win::ControlSpec &spec : specs_) {
        HWND window = table_[spec.id];
        RECT client{};
        GetClientRect(window, &client);
        const std::wstring text = win::windowText(window);
        // A control with no text cannot have a text cut off.
        if (text.empty()) {
            continue;
        }
        switch (spec.kind) {
        case win::ControlKind::Label: {
            if (spec.style & SS_ELLIPSISMASK) {
                break; // drawn shortened on purpose
            }
            // A label wraps at its width; what does not fit its height is cut.
            const TextBox box = measure(window, text, DT_WORDBREAK | DT_NOPREFIX, client.right);
            // A client area less than two font lines tall counts as one line. For example, with
            // tmHeight 13 and a height of 25, the label's unwrapped width is checked against its
            // width.
            const bool oneLine = client.bottom < 2 * box.metrics.tmHeight;
            const int needed = oneLine ? textWidth(window, text) : box.extent.cy;
            const int room = oneLine ? client.right : client.bottom;
            // A label of several lines fails when the wrapped height is too great, or when a
            // single word is wider than the label, since word breaks never split a word.
            if (needed > room || (!oneLine && box.extent.cx > client.right)) {
                cut(spec, text, needed, room);
            }
            break;
        }
        case win::ControlKind::CheckBox: {
            // The check box's text starts after the square and its gap, so both count against the
            // client width.
            const int needed = checkMark + textWidth(window, text);
            if (needed > client.right) {
                cut(spec, text, needed, client.right);
            }
            break;
        }
        case win::ControlKind::Button: {
            const int needed = textWidth(window, text) + 2 * buttonMargin;
            if (needed > client.right) {
                cut(spec, text, needed, client.right);
            }
            break;
        }
        // Other kinds are not checked for cut text; frame captions are checked in the loop above.
        default:
            break;
        }
    }
    return found;
}

// Measures each label's unwrapped text from its left edge. For example, a label at x 10 with text
// 120 pixels wide reaches 130, so a control on the same row starting at x 100 is reported, however
// wide the label's own box is.
std::vector<std::string> LaidOutTable::labelsRunningIntoNeighbours() const {
    std::vector<std::string> found;
    for (const win::ControlSpec &label : specs_) {
        if (label.kind != win::ControlKind::Label) {
            continue;
        }
        HWND window = table_[label.id];
        const RECT r = rectInParent(window);
        const long textRight = r.left + textWidth(window, win::windowText(window));
        for (const win::ControlSpec &other : specs_) {
            // Frames are skipped, since a label sits inside one without running into it.
            if (other.id == label.id || other.kind == win::ControlKind::GroupBox) {
                continue;
            }
            const RECT o = rectInParent(table_[other.id]);
            // Only controls starting to the label's right count, and only when they overlap its
            // rows vertically.
            if (o.left > r.left && o.top < r.bottom && o.bottom > r.top && textRight > o.left) {
                found.push_back(std::string(label.name) + " runs into " + other.name + " at " +
                                std::to_string(dpi_) + " dpi");
            }
        }
    }
    return found;
}

} // namespace zolvan::driver
