#include "tests/driver/layout_check.h"

#include "common/twips.h"
#include "common/win/wide.h"

namespace zolvan::driver {
namespace {

RECT rectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

int lineHeight(HWND window) {
    HDC dc = GetDC(window);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return metrics.tmHeight;
}

std::string describe(const RECT &r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

} // namespace

int textWidth(HWND window, const std::wstring &text) {
    HDC dc = GetDC(window);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return extent.cx;
}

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
    for (const win::ControlSpec &spec : specs_) {
        HWND window = table_[spec.id];
        const RECT rect = rectInParent(window);
        const std::string name = std::string(spec.name) + " at " + std::to_string(dpi_) + " dpi";
        if (spec.frameId) {
            const RECT frame = rectInParent(table_[spec.frameId]);
            if (rect.left < frame.left + edge || rect.right > frame.right - edge ||
                rect.bottom > frame.bottom - edge) {
                found.push_back(name + " " + describe(rect) + " crosses its frame's border " +
                                describe(frame));
            }
        }
        const bool oneLine = rect.bottom - rect.top < 2 * lineHeight(window);
        const int room = rect.right - rect.left;
        const std::wstring text = win::windowText(window);
        const int needed = textWidth(window, text);
        if ((spec.kind == win::ControlKind::CheckBox && needed + checkMark > room) ||
            (spec.kind == win::ControlKind::Label && oneLine && !(spec.style & SS_ELLIPSISMASK) &&
             needed > room)) {
            found.push_back(name + ": \"" + win::narrow(text) + "\" needs " +
                            std::to_string(needed) + " pixels in " + std::to_string(room));
        }
    }
    return found;
}

} // namespace zolvan::driver
