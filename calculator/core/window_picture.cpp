/*
 * Works out what the window's picture shows and where its parts go in a drawing box. windowPicture
 * gives each winding's share of the window's area, copies the fill limit and the verdict from the
 * check when there is one, and words any copper that is larger than the whole window.
 * pictureGeometry reads only that picture: it scales the window evenly into the room above the
 * words and lays out bands for a rod core, or circles one inside another for a toroid.
 */
#include "calculator/core/window_picture.h"

#include "calculator/core/number_text.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace zolvan::calculator {

WindowPicture windowPicture(const Windings &w, const CoreWindow &window,
                            const std::optional<WindowCheck> &check) {
    const double area = windowArea(window);
    WindowPicture picture;
    picture.window = window;
    picture.primaryShare = std::min(w.primaryTurns * w.primarySection() / area, 1.0);
    picture.secondaryShare =
        std::min(w.secondaryTurns * w.secondarySection() / area, 1 - picture.primaryShare);
    if (check) {
        picture.fillLimit = check->fillLimit;
        picture.fits = check->fits;
    }
    // As the window's figures show both areas: to 0,1 mm².
    const double copper = copperArea(w).value_or(0);
    const double shownArea = toTenths(area);
    // The comparison uses the area as shown: 24,99 x 25,01 shows as 625,0, so the excess reads
    // 375,0.
    if (copper > shownArea) {
        picture.words =
            "Меди на " + decimalText(copper - shownArea, 1, 1) + " мм² больше, чем всё окно";
    }
    return picture;
}

PictureGeometry pictureGeometry(const WindowPicture &picture, double width, double height,
                                double margin, double wordsHeight) {
    PictureGeometry g;
    // Without a window, every rectangle stays at zero.
    if (!picture.window) {
        return g;
    }
    const double roomWidth = std::max(width - 2 * margin, 0.0);
    const double roomHeight = std::max(height - 2 * margin - wordsHeight, 0.0);
    double w = 0;
    double h = 0;
    if (const auto *rod = std::get_if<RodWindow>(&*picture.window)) {
        w = rod->width;
        h = rod->height;
    } else {
        g.circle = true;
        w = h = std::get<ToroidWindow>(*picture.window).diameter;
    }
    // The smaller scale keeps the proportions: in a 300 x 260 box with margin 10 and 40 for the
    // words, the room is 280 x 200, so a 40 x 80 window is drawn 100 x 200.
    const double scale = std::min(roomWidth / w, roomHeight / h);
    w *= scale;
    h *= scale;
    const double left = margin + (roomWidth - w) / 2;
    const double top = margin + (roomHeight - h) / 2;
    g.window = {left, top, left + w, top + h};

    const double p = picture.primaryShare;
    const double s = picture.secondaryShare;
    if (g.circle) {
        // A ring from the edge inward of share a leaves a circle of radius r √(1 - a).
        const double cx = left + w / 2;
        const double cy = top + h / 2;
        const auto inner = [&](double share) {
            // The clamp keeps the root real if a share exceeds 1; a limit of 0,3 leaves radius r
            // √0,7.
            const double r = w / 2 * std::sqrt(std::max(1 - share, 0.0));
            return PictureRect{cx - r, cy - r, cx + r, cy + r};
        };
        g.primaryEnd = inner(p);
        g.secondaryEnd = inner(p + s);
        if (picture.fillLimit) {
            g.limit = inner(*picture.fillLimit);
        }
    } else {
        const double bottom = top + h;
        g.primaryEnd = {left, bottom - p * h, left + w, bottom};
        // Winding II's band sits directly on top of winding I's.
        g.secondaryEnd = {left, bottom - (p + s) * h, left + w, bottom - p * h};
        if (picture.fillLimit) {
            g.limit = PictureRect{left, bottom - *picture.fillLimit * h, left + w, bottom};
        }
    }
    return g;
}

} // namespace zolvan::calculator
