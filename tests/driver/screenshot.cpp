#include "tests/driver/screenshot.h"

#include "common/win/message_box.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace zolvan::driver {

namespace {

struct Capture {
    BITMAPINFOHEADER header{};
    std::vector<char> pixels; // bottom-up rows of 24-bit BGR, each padded to 4 bytes
    DWORD error = 0;          // when there are none
};

Capture capture(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    Capture result;
    if (width <= 0 || height <= 0) {
        result.error = ERROR_INVALID_WINDOW_HANDLE;
        return result;
    }
    BITMAPINFOHEADER &header = result.header;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height; // bottom-up, as .bmp files store rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(height);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO *>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != 0;
        GdiFlush();
        SelectObject(memory, old);
    }
    result.error = GetLastError();
    if (copied) {
        const char *begin = static_cast<const char *>(bits);
        result.pixels.assign(begin, begin + header.biSizeImage);
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

} // namespace

ScreenImage screenImage(HWND window) {
    const Capture shot = capture(window);
    ScreenImage image;
    if (shot.pixels.empty()) {
        return image;
    }
    image.width = shot.header.biWidth;
    image.height = shot.header.biHeight;
    const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) & ~std::size_t{3};
    for (int row = image.height - 1; row >= 0; --row) { // stored bottom-up
        const auto *line = reinterpret_cast<const unsigned char *>(shot.pixels.data()) +
                           static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < image.width; ++x) {
            image.pixels.push_back(RGB(line[3 * x + 2], line[3 * x + 1], line[3 * x]));
        }
    }
    return image;
}

void saveScreenshot(HWND window, const std::string &bmpPath) {
    const Capture shot = capture(window);
    if (shot.pixels.empty()) {
        throw std::runtime_error("cannot copy the window from the screen for \"" + bmpPath +
                                 "\": " + win::systemErrorText(shot.error));
    }
    const BITMAPINFOHEADER &header = shot.header;
    const std::vector<char> &pixels = shot.pixels;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(std::filesystem::path(win::widen(bmpPath)), std::ios::binary);
    out.write(reinterpret_cast<const char *>(&file), sizeof file);
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write the screenshot \"" + bmpPath + "\"");
    }
}

} // namespace zolvan::driver
