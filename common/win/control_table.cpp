#include "common/win/control_table.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <commctrl.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace zolvan::win {
namespace {

// The font the windows were laid out for: the system's message font is
// wider and cuts the values in their boxes.
const FontSpec kDesignedFont{"MS Sans Serif", 825, false, RUSSIAN_CHARSET};

// A pixel at 96 DPI.
constexpr int kEditMarginTwips = 15;

// A frame's etched border and a pixel beside it, at 96 DPI.
constexpr int kFrameInsetTwips = 45;

// How far a combo's list drops below its edit field, in twips.
constexpr int kComboListTwips = 1440;

struct ClassAndStyle {
    const wchar_t *className;
    DWORD style;
    DWORD exStyle;
};

ClassAndStyle classAndStyle(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return {L"STATIC", SS_LEFT | SS_NOPREFIX | WS_CLIPSIBLINGS, 0}; // never over a box
    case ControlKind::Edit:
        return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
        return {L"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::DropDownCombo:
        return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    case ControlKind::GroupBox:
        return {L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0};
    case ControlKind::CheckBox:
        return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case ControlKind::ListBox:
        return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Picture:
        return {L"STATIC", SS_LEFT, WS_EX_CLIENTEDGE};
    case ControlKind::Image:
        return {L"STATIC", SS_BITMAP | SS_REALSIZECONTROL, 0};
    }
    return {L"STATIC", 0, 0};
}

// A label one line high whose text is wider than designed (the system font
// is wider than the one it was designed with) would wrap its last word out
// of sight; it grows to the text's width instead. Taller labels wrap.
int oneLineWidth(HWND label, HFONT font, int height) {
    const WindowDeviceContext dc(label);
    const Selection selected(dc.get(), font);
    const std::wstring text = windowText(label);
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &extent);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc.get(), &metrics);
    return height < 2 * metrics.tmHeight ? extent.cx + metrics.tmAveCharWidth : 0;
}

// A frame's etched edge with its caption in its own colour.
void paintFrame(HDC dc, HWND frame, const RECT &client, COLORREF colour) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(frame, WM_GETFONT, 0, 0));
    const Selection selected(dc, font);
    const std::wstring text = windowText(frame);
    RECT textRect{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &textRect, DT_CALCRECT | DT_SINGLELINE);
    RECT edge = client;
    edge.top += (textRect.bottom - textRect.top) / 2;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);

    // The caption interrupts the top edge, a character's width from the left.
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    OffsetRect(&textRect, metrics.tmAveCharWidth, 0);
    textRect.right += metrics.tmAveCharWidth / 2;
    FillRect(dc, &textRect, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), int(text.size()), &textRect, DT_SINGLELINE | DT_CENTER);
}

} // namespace

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

ControlTable::ControlTable(HWND parent, std::vector<ControlSpec> specs, int dpi)
    : parent_(parent), specs_(std::move(specs)), windows_(specs_.size()), ownFonts_(specs_.size()) {
    // A frame the table does not hold is a fault of the table: found here, at
    // the window's first opening, not as a place read past the table's end.
    for (const ControlSpec &spec : specs_) {
        if (spec.frameId && indexOf(spec.frameId) == specs_.size()) {
            throw std::logic_error(std::string("the control ") + spec.name + " sits in frame " +
                                   std::to_string(spec.frameId) + ", which its table lacks");
        }
    }
    std::vector<std::size_t> order(specs_.size());
    std::iota(order.begin(), order.end(), 0);
    const auto rank = [this](std::size_t i) {
        const ControlSpec &s = specs_[i];
        return s.tabPlace >= 0 ? 0 : s.kind == ControlKind::GroupBox ? 2 : 1;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (rank(a) != rank(b)) {
            return rank(a) < rank(b);
        }
        return rank(a) == 0 && specs_[a].tabPlace < specs_[b].tabPlace;
    });

    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    HWND tooltip = nullptr;
    for (const std::size_t i : order) {
        const ControlSpec &spec = specs_[i];
        ClassAndStyle kind = classAndStyle(spec.kind);
        if (spec.kind == ControlKind::Edit && (spec.style & ES_MULTILINE) &&
            !(spec.style & WS_HSCROLL)) {
            kind.style &= ~DWORD{ES_AUTOHSCROLL}; // a multi-line box without a scroll bar wraps
        }
        const DWORD style =
            WS_CHILD | WS_VISIBLE | kind.style | spec.style | (spec.tabPlace >= 0 ? WS_TABSTOP : 0);
        HWND control = CreateWindowExW(
            kind.exStyle, kind.className, widen(spec.text).c_str(), style, 0, 0, 0, 0, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
        if (!control) {
            throw Failure(std::string("Не удалось создать элемент окна ") + spec.name + ": " +
                          systemErrorText(GetLastError()));
        }
        windows_[i] = control;
        if (spec.kind == ControlKind::GroupBox && spec.textColour) {
            // Visual styles ignore WM_CTLCOLOR* for a group box's caption.
            SetWindowSubclass(control, framePaintProc, 0, reinterpret_cast<DWORD_PTR>(&specs_[i]));
        }
        if (!spec.tooltip.empty()) {
            if (!tooltip) {
                tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                                          nullptr, instance, nullptr);
            }
            std::wstring tip = widen(spec.tooltip);
            TOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = parent;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            tool.lpszText = tip.data();
            SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    layout(dpi);
}

void ControlTable::layout(int dpi) {
    // The new fonts are on every control before the old ones are deleted: a
    // control never holds a deleted font, not even for a message.
    Font defaultFont = createFont(kDesignedFont, dpi);
    std::vector<Font> ownFonts(specs_.size());
    for (std::size_t i = 0; i < specs_.size(); ++i) {
        if (specs_[i].font) {
            ownFonts[i] = createFont(*specs_[i].font, dpi);
        }
    }
    for (std::size_t i = 0; i < specs_.size(); ++i) {
        const ControlSpec &spec = specs_[i];
        const HFONT font = ownFonts[i] ? ownFonts[i].get() : defaultFont.get();
        SendMessageW(windows_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (spec.kind == ControlKind::Edit) {
            // The boxes hold their values only with the narrow margins of the
            // font they were designed with; a new font resets them.
            const int margin = twipsToPixels(kEditMarginTwips, dpi);
            SendMessageW(windows_[i], EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                         MAKELPARAM(margin, margin));
        }
        PixelRect r = toPixels(spec.rect, dpi);
        if (spec.kind == ControlKind::Label && !(spec.style & SS_ELLIPSISMASK)) {
            r.width = std::max(r.width, oneLineWidth(windows_[i], font, r.height));
        }
        if (spec.frameId) {
            // Nothing crosses its frame's border: in the design a frame clipped
            // what it held, and a control drawn over the border breaks it.
            const PixelRect frame = toPixels(specs_[indexOf(spec.frameId)].rect, dpi);
            r.width = std::min(r.width, frame.left + frame.width -
                                            twipsToPixels(kFrameInsetTwips, dpi) - r.left);
        }
        int height = r.height;
        if (spec.kind == ControlKind::DropDownCombo) {
            // The edit field is as high as designed; the window includes the list.
            const int borders = 2 * GetSystemMetrics(SM_CYEDGE) + 2;
            SendMessageW(windows_[i], CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                         std::max(1, r.height - borders));
            height += twipsToPixels(kComboListTwips, dpi);
        }
        SetWindowPos(windows_[i], nullptr, r.left, r.top, r.width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    defaultFont_ = std::move(defaultFont);
    ownFonts_ = std::move(ownFonts);
    InvalidateRect(parent_, nullptr, TRUE);
}

std::size_t ControlTable::indexOf(int id) const {
    const auto it = std::find_if(specs_.begin(), specs_.end(),
                                 [id](const ControlSpec &spec) { return spec.id == id; });
    return static_cast<std::size_t>(it - specs_.begin());
}

HWND ControlTable::operator[](int id) const {
    const std::size_t i = indexOf(id);
    return i < windows_.size() ? windows_[i] : nullptr;
}

const ControlSpec *ControlTable::find(HWND window) const {
    for (; window && window != parent_; window = GetParent(window)) {
        const auto it = std::find(windows_.begin(), windows_.end(), window);
        if (it != windows_.end()) {
            return &specs_[static_cast<std::size_t>(it - windows_.begin())];
        }
    }
    return nullptr;
}

void ControlTable::setTextColour(int id, std::optional<COLORREF> colour) {
    const std::size_t index = indexOf(id);
    if (index == specs_.size()) {
        throw std::logic_error("no control " + std::to_string(id) + " in the table");
    }
    if (specs_[index].textColour != colour) {
        specs_[index].textColour = colour;
        InvalidateRect(windows_[index], nullptr, TRUE);
    }
}

std::optional<LRESULT> ControlTable::colour(UINT message, HDC dc, HWND control) const {
    const ControlSpec *spec = find(control);
    if (!spec || !spec->textColour) {
        return std::nullopt;
    }
    const LRESULT brush = DefWindowProcW(parent_, message, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(control));
    SetTextColor(dc, *spec->textColour);
    return brush;
}

LRESULT CALLBACK ControlTable::framePaintProc(HWND frame, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR, DWORD_PTR specData) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(frame, framePaintProc, 0);
        return DefSubclassProc(frame, message, wParam, lParam);
    }
    if (message == WM_ERASEBKGND) {
        return 1; // WM_PAINT fills everything
    }
    if (message != WM_PAINT) {
        return DefSubclassProc(frame, message, wParam, lParam);
    }
    const auto &spec = *reinterpret_cast<const ControlSpec *>(specData);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(frame, &paint);
    RECT client;
    GetClientRect(frame, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    paintFrame(dc, frame, client, *spec.textColour);
    EndPaint(frame, &paint);
    return 0;
}

} // namespace zolvan::win
