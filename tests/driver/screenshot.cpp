#include "tests/driver/screenshot.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zolvan::driver {

int Pixels::count(COLORREF colour, RECT rect) const {
    int found = 0;
    for (int y = std::max(0, int(rect.top)); y < std::min(height, int(rect.bottom)); ++y) {
        for (int x = std::max(0, int(rect.left)); x < std::min(width, int(rect.right)); ++x) {
            found += at(x, y) == colour;
        }
    }
    return found;
}

Pixels capture(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    Pixels pixels{rect.right - rect.left, rect.bottom - rect.top, {}};
    if (pixels.width <= 0 || pixels.height <= 0) {
        throw win::Failure("cannot photograph an empty window");
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    const win::DeviceContext screen(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    const win::DeviceContext memory(CreateCompatibleDC(screen.get()));
    void *bits = nullptr;
    const win::Bitmap bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen || !memory || !bitmap) {
        throw win::systemFailure("cannot make a bitmap of the screen", GetLastError());
    }
    const HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    const bool copied = BitBlt(memory.get(), 0, 0, pixels.width, pixels.height, screen.get(),
                               rect.left, rect.top, SRCCOPY) != 0;
    const DWORD error = GetLastError();
    GdiFlush();
    SelectObject(memory.get(), old);
    if (!copied) {
        throw win::systemFailure("cannot copy the window from the screen", error);
    }
    const auto *quads = static_cast<const RGBQUAD *>(bits);
    pixels.colours.resize(static_cast<std::size_t>(pixels.width * pixels.height));
    for (std::size_t i = 0; i < pixels.colours.size(); ++i) {
        pixels.colours[i] = RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue);
    }
    return pixels;
}

void saveScreenshot(HWND window, const std::string &bmpPath) {
    Pixels pixels;
    try {
        pixels = capture(window);
    } catch (const win::Failure &failure) {
        throw win::Failure(std::string(failure.what()) + " for \"" + bmpPath + "\"");
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = pixels.width;
    header.biHeight = pixels.height; // bottom-up, as .bmp files store rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const std::size_t stride = (static_cast<std::size_t>(pixels.width) * 3 + 3) & ~std::size_t{3};
    header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(pixels.height));
    std::vector<char> rows(header.biSizeImage);
    for (int y = 0; y < pixels.height; ++y) {
        char *row = rows.data() + stride * static_cast<std::size_t>(pixels.height - 1 - y);
        for (int x = 0; x < pixels.width; ++x) {
            const COLORREF colour = pixels.at(x, y);
            row[3 * x] = static_cast<char>(GetBValue(colour));
            row[3 * x + 1] = static_cast<char>(GetGValue(colour));
            row[3 * x + 2] = static_cast<char>(GetRValue(colour));
        }
    }

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(std::filesystem::path(win::widen(bmpPath)), std::ios::binary);
    out.write(reinterpret_cast<const char *>(&file), sizeof file);
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
    if (!out.flush()) {
        throw win::Failure("cannot write the screenshot \"" + bmpPath + "\"");
    }
}

} // namespace zolvan::driver
