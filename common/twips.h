// Positions and sizes are designed in twips (1/1440 inch); this is the one
// place that turns them into pixels for a given DPI.
#pragma once

namespace zolvan {

constexpr int kTwipsPerInch = 1440;

// Rounds to the nearest pixel, halves away from zero.
constexpr int twipsToPixels(int twips, int dpi) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kTwipsPerInch / 2) / kTwipsPerInch
                                        : -((-scaled + kTwipsPerInch / 2) / kTwipsPerInch));
}

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr PixelRect toPixels(TwipsRect r, int dpi) {
    return {twipsToPixels(r.left, dpi), twipsToPixels(r.top, dpi), twipsToPixels(r.width, dpi),
            twipsToPixels(r.height, dpi)};
}

static_assert(twipsToPixels(1440, 96) == 96);
static_assert(twipsToPixels(7815, 96) == 521);
static_assert(twipsToPixels(7815, 144) == 782);

} // namespace zolvan
