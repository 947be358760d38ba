/*
 * Copies a window's pixels from the screen into a ScreenImage and writes such an image as a .bmp
 * file. capture reads the window's screen rectangle from the display device context into a 32-bit
 * top-down DIB section, then turns each pixel into a COLORREF. screenImage drops the error code,
 * since an empty image already says it failed, while saveScreenshot turns an empty result into an
 * exception and reverses the rows into the bottom-up 24-bit layout that .bmp files use.
 */
#include "tests/driver/screenshot.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zolvan::driver {
namespace {

// The window's pixels, or the system's reason why there are none.
ScreenImage capture(HWND window, DWORD &error) {
    RECT rect{};
    // The rectangle is in screen coordinates, so the copy takes whatever the screen shows there,
    // including any window lying over it.
    GetWindowRect(window, &rect);
    ScreenImage image{rect.right - rect.left, rect.bottom - rect.top, {}};
    // A zero or negative size, such as the rectangle left untouched when GetWindowRect fails, is
    // reported as an invalid window.
    if (image.width <= 0 || image.height <= 0) {
        error = ERROR_INVALID_WINDOW_HANDLE;
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    // A negative height makes row 0 the top row, matching ScreenImage's layout.
    info.bmiHeader.biHeight = -image.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    const win::DeviceContext screen(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    const win::DeviceContext memory(CreateCompatibleDC(screen.get()));
    void *bits = nullptr;
    const win::Bitmap bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen || !memory || !bitmap) {
        error = GetLastError();
        return {};
    }
    // The bitmap is selected into the memory context so that BitBlt draws into `bits`; the old
    // object is put back afterwards.
    const HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    const bool copied = BitBlt(memory.get(), 0, 0, image.width, image.height, screen.get(),
                               rect.left, rect.top, SRCCOPY) != 0;
    // The error is read right after BitBlt, before the later calls can overwrite it.
    error = GetLastError();
    // GDI may batch drawing; the flush ensures the pixels are in `bits` before they are read.
    GdiFlush();
    SelectObject(memory.get(), old);
    if (!copied) {
        return {};
    }
    const auto *quads = static_cast<const RGBQUAD *>(bits);
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // An RGBQUAD stores blue, green and red in that order, and RGB repacks them into COLORREF
        // order; the fourth byte is dropped.
        image.pixels[i] = RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue);
    }
    return image;
}

} // namespace

int ScreenImage::count(COLORREF colour, RECT rect) const {
    int found = 0;
    // `rect` is clipped to the image: on an 8x8 image, rect {-5,-5,10,10} scans x and y from 0 to
    // 7, which is 64 pixels.
    for (int y = std::max(0, int(rect.top)); y < std::min(height, int(rect.bottom)); ++y) {
        for (int x = std::max(0, int(rect.left)); x < std::min(width, int(rect.right)); ++x) {
            found += at(x, y) == colour;
        }
    }
    return found;
}

ScreenImage screenImage(HWND window) {
    DWORD ignored = 0; // an empty image says it
    return capture(window, ignored);
}

void saveScreenshot(HWND window, const std::string &bmpPath) {
    DWORD error = 0;
    const ScreenImage image = capture(window, error);
    if (image.pixels.empty()) {
        throw win::systemFailure("cannot copy the window from the screen for", bmpPath, error);
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = image.width;
    header.biHeight = image.height; // bottom-up, as .bmp files store rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Each .bmp row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to
    // 16.
    const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) & ~std::size_t{3};
    header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(image.height));
    std::vector<char> rows(header.biSizeImage);
    for (int y = 0; y < image.height; ++y) {
        // Image row y goes to file row height-1-y, so the image's top row is written last.
        char *row = rows.data() + stride * static_cast<std::size_t>(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const COLORREF colour = image.at(x, y);
            // Bytes are written as blue, green, red; the padding bytes keep the zeros the vector
            // started with.
            row[3 * x] = static_cast<char>(GetBValue(colour));
            row[3 * x + 1] = static_cast<char>(GetGValue(colour));
            row[3 * x + 2] = static_cast<char>(GetRValue(colour));
        }
    }

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // At 24 bits there is no colour table, so the pixels follow the two headers directly.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(std::filesystem::path(win::widen(bmpPath)), std::ios::binary);
    out.write(reinterpret_cast<const char *>(&file), sizeof file);
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
    // The stream stays failed after any earlier failure, including a failed open, so this one
    // check covers every write.
    if (!out.flush()) {
        throw win::Failure("cannot write the screenshot \"" + bmpPath + "\"");
    }
}

} // namespace zolvan::driver
