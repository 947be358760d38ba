// The picture of the core's window beside the figures: what it shows, and
// where each part goes in a box of a given size, apart from how it is drawn.
#pragma once

#include "calculator/core/window_check.h"

#include <optional>
#include <string>

namespace zolvan::calculator {

struct WindowPicture {
    // Nothing to draw until the window's size is typed.
    std::optional<CoreWindow> window;
    // Shares of the window's area the bare copper of each winding takes, as
    // drawn: winding II after winding I, the two together at most the whole.
    double primaryShare = 0;
    double secondaryShare = 0;
    // The share copper may take, outlined; none while it is not typed right.
    std::optional<double> fillLimit;
    bool fits = true; // false: the outline is red
    // Under the drawing: what to type, what is wrong, or the copper that
    // does not fit into the window at all.
    std::string words;
};

// A design's windings in a window; with the window's check, its fill limit
// outlined in the colour of the verdict.
WindowPicture windowPicture(const Windings &windings, const CoreWindow &window,
                            const std::optional<WindowCheck> &check);

struct PictureRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Where the parts go in a box of width x height units, the window to scale
// and centred above a line of `wordsHeight` kept for the words. A rod core's
// window fills from the bottom up, winding I first; a toroid's hole from its
// edge inward, winding I outside. For a toroid each rectangle bounds a circle:
// copper fills the ring between `window` and `secondaryEnd`.
struct PictureGeometry {
    bool circle = false;
    PictureRect window;
    PictureRect primaryEnd;           // rod: winding I's band; toroid: its inner circle
    PictureRect secondaryEnd;         // rod: winding II's band; toroid: its inner circle
    std::optional<PictureRect> limit; // rod: the band copper may take; toroid: its inner circle
};
PictureGeometry pictureGeometry(const WindowPicture &picture, double width, double height,
                                double margin, double wordsHeight);

} // namespace zolvan::calculator
