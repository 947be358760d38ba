// A window's controls made from one table that mirrors the window's design:
// kind, place and size in twips, text, styles, colours, tab order. The table
// creates them and lays them out again whenever the window's DPI changes.
#pragma once

#include <windows.h>

#include "common/twips.h"
#include "common/win/dpi.h"

#include <optional>
#include <string>
#include <vector>

namespace zolvan::win {

enum class ControlKind {
    Label,
    Edit,
    Button,
    DropDownCombo,
    GroupBox,
    CheckBox,
    ListBox,
    Picture, // a plain box with the default border; its owner paints into it
    Image,   // a borderless bitmap (STM_SETIMAGE) stretched to the control
};

// A row of a window's table, written with designated initializers
// ({.name = "Text4", .id = Text4, .kind = ControlKind::Edit, ...}); what a
// row leaves out keeps the default beside it. Every field has an initializer,
// so that the compiler does not count one left out as forgotten.
struct ControlSpec {
    const char *name = "";
    int id = 0;
    ControlKind kind = ControlKind::Label;
    TwipsRect rect{}; // from the client area's corner, also inside a frame
    std::string text{};
    DWORD style = 0;     // added to the kind's own styles
    int tabPlace = -1;   // -1: not a tab stop
    int frameId = 0;     // the frame it sits in, 0 for none
    int helpContext = 0; // 0: none
    std::optional<COLORREF> textColour{};
    std::optional<FontSpec> font{}; // absent: the window's default font
    std::string tooltip{};
};

// The text a window or control shows.
std::wstring windowText(HWND window);

class ControlTable {
public:
    // Creates the controls as children of `parent`: the tab stops first, in
    // tab order (that is the order Tab walks), then the rest in table order,
    // frames last so that they paint beneath what sits in them.
    ControlTable(HWND parent, std::vector<ControlSpec> specs, int dpi);
    ControlTable(const ControlTable &) = delete;
    ControlTable &operator=(const ControlTable &) = delete;

    // Places, sizes and fonts every control for `dpi`.
    void layout(int dpi);

    HWND operator[](int id) const;
    // The row of a control, also when `window` is a part of it (a
    // combo's edit field); nullptr for windows not in the table.
    const ControlSpec *find(HWND window) const;

    // A control whose colour follows what it shows; nothing for the
    // parent's default. Repaints it.
    void setTextColour(int id, std::optional<COLORREF> colour);

    // For WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC: the parent's default
    // colours with the control's own text colour; nothing for controls
    // without one.
    std::optional<LRESULT> colour(UINT message, HDC dc, HWND control) const;

private:
    static LRESULT CALLBACK framePaintProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR spec);
    // specs_.size() for an id not in the table.
    std::size_t indexOf(int id) const;

    HWND parent_;
    std::vector<ControlSpec> specs_;
    std::vector<HWND> windows_; // parallel to specs_
    Font defaultFont_;
    std::vector<Font> ownFonts_; // parallel to specs_, empty where the default is used
};

} // namespace zolvan::win
