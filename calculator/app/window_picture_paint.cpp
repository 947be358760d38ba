/*
 * Paints the core's window picture into a device context: the whole box in the button-face colour,
 * then the window to scale with an edge, both windings' copper, the fill limit's dashed outline,
 * and the words. pictureGeometry gives rectangles in fractional pixels measured from the box's
 * corner, and pixels rounds them and adds that corner. The same call can therefore paint a screen
 * context at the item's place or a memory bitmap at the origin. A round window is drawn as discs,
 * each painted over the one before, and a rectangular one as filled rectangles plus a dashed line.
 * The words take the bottom three text lines when a window is drawn, and otherwise the whole box
 * less its margin.
 */
#include "calculator/app/window_picture_paint.h"

#include "common/win/owner.h"
#include "common/win/wide.h"

#include <cmath>

namespace zolvan::calculator {
namespace {

// Dark grey shown as a band one line wide just outside the window.
constexpr COLORREF kEdgeColour = RGB(64, 64, 64);

// Each side is rounded on its own and offset by the box's top-left; e.g. r.left 10.6 in a box
// whose left is 5 gives 5 + 11 = 16.
RECT pixels(const PictureRect &r, const RECT &box) {
    return {box.left + std::lround(r.left), box.top + std::lround(r.top),
            box.left + std::lround(r.right), box.top + std::lround(r.bottom)};
}

void fill(HDC dc, const RECT &r, COLORREF colour) {
    // The brush exists only for this call.
    const win::Brush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush.get());
}

// A circle filled in one colour, without an edge.
void disc(HDC dc, const RECT &r, COLORREF colour) {
    // C++ destroys these in reverse order, so both selections end before the brush they select is
    // destroyed.
    const win::Brush brush(CreateSolidBrush(colour));
    const win::Selection pen(dc, GetStockObject(NULL_PEN));
    const win::Selection fillBrush(dc, brush.get());
    // Without a pen the shape leaves out its right and bottom edges.
    Ellipse(dc, r.left, r.top, r.right + 1, r.bottom + 1);
}

// A geometric dash pen `width` pixels wide with flat ends, so dashes stop where they are drawn;
// paintWindowPicture passes its line width, which is at least 1.
win::Pen dashedPen(COLORREF colour, int width) {
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    return win::Pen(ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, static_cast<DWORD>(width),
                                 &brush, 0, nullptr));
}

// The outline of a circle, filling nothing.
void dashedCircle(HDC dc, const RECT &r, COLORREF colour, int width) {
    const win::Pen pen = dashedPen(colour, width);
    const win::Selection penSelection(dc, pen.get());
    // The stock null brush leaves the discs under the outline as they were painted.
    const win::Selection brushSelection(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

// A horizontal dashed line at `y`; LineTo leaves out the pixel at `right` itself.
void dashedLine(HDC dc, int left, int right, int y, COLORREF colour, int width) {
    const win::Pen pen = dashedPen(colour, width);
    const win::Selection penSelection(dc, pen.get());
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, right, y);
}

} // namespace

void paintWindowPicture(HDC dc, const RECT &box, const WindowPicture &picture, int dpi) {
    // The whole box is painted first, so nothing of an earlier picture shows through.
    fill(dc, box, GetSysColor(COLOR_BTNFACE));
    // Thin, so that the outline hides little of the copper it crosses.
    const int line = std::max(1, dpi / 96);
    // Ten pixels at 96 DPI, scaled: 144 DPI gives 15.
    const int margin = MulDiv(10, dpi, 96);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Three lines of the selected font are kept for the words, and none when there are no words,
    // so the geometry may use the whole box.
    const int wordsHeight = picture.words.empty() ? 0 : 3 * metrics.tmHeight;

    const double width = box.right - box.left;
    const double height = box.bottom - box.top;
    const PictureGeometry g = pictureGeometry(picture, width, height, margin, wordsHeight);
    if (picture.window) {
        // g.window is relative to the box; pixels places it in the context's coordinates.
        const RECT window = pixels(g.window, box);
        // The edge lies outside the window, so every pixel inside is the
        // window's or the copper's.
        RECT edge = window;
        // Grown by `line` on every side, so once the window is painted over it only a band `line`
        // wide is left.
        InflateRect(&edge, line, line);
        // The outline's colour carries the verdict: the limit colour when the windings fit, the
        // over-limit colour when they do not.
        const COLORREF limitColour = picture.fits ? kLimitColour : kOverLimitColour;
        if (g.circle) {
            // Each disc covers the middle of the one before: the ring between the window and
            // primaryEnd stays primary copper, the ring down to secondaryEnd secondary copper, and
            // the middle is the window's colour.
            disc(dc, edge, kEdgeColour);
            disc(dc, window, kPrimaryCopperColour);
            disc(dc, pixels(g.primaryEnd, box), kSecondaryCopperColour);
            disc(dc, pixels(g.secondaryEnd, box), kWindowColour);
            if (g.limit) {
                dashedCircle(dc, pixels(*g.limit, box), limitColour, line);
            }
        } else {
            fill(dc, edge, kEdgeColour);
            // The empty window first, then each winding's copper rectangle over it.
            fill(dc, window, kWindowColour);
            fill(dc, pixels(g.primaryEnd, box), kPrimaryCopperColour);
            fill(dc, pixels(g.secondaryEnd, box), kSecondaryCopperColour);
            if (g.limit) {
                // Only the limit's top is used: for a rectangular window the limit is a line
                // across the window's width at that height.
                const int y = box.top + static_cast<int>(std::lround(g.limit->top));
                dashedLine(dc, window.left, window.right, y, limitColour, line);
            }
        }
    }
    if (!picture.words.empty()) {
        RECT words = box;
        // The margin is taken off all four sides.
        InflateRect(&words, -margin, -margin);
        if (picture.window) {
            // With a window drawn, the words keep only the bottom wordsHeight of the inset box;
            // otherwise they may use all of it.
            words.top = words.bottom - wordsHeight;
        }
        const std::wstring text = win::widen(picture.words);
        // Transparent, so the text's cells do not paint over the button-face fill.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // Centred in its room: measure the wrapped height first.
        RECT measured = words;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        // The free height is split evenly above and below; e.g. room 60 and text 40 moves the top
        // down 10. Text taller than its room gives a negative spare, clamped to 0, so it starts at
        // the top.
        const int spare = (words.bottom - words.top) - (measured.bottom - measured.top);
        words.top += std::max(spare / 2, 0);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &words,
                  DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
}

} // namespace zolvan::calculator
