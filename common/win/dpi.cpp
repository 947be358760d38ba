/*
 * Finds the DPI a window is shown at and builds window sizes and fonts for it. The per-monitor
 * user32 calls are looked up by name once per process, through function-local statics. Where they
 * are missing, the screen's system-wide DPI and plain AdjustWindowRectEx are used instead.
 */
#include "common/win/dpi.h"

#include "common/win/wide.h"

namespace zolvan::win {
namespace {

template <typename Function> Function *user32Function(const char *name) {
    // user32 stays loaded for the program's life.
    return reinterpret_cast<Function *>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int systemDpi() {
    const WindowDeviceContext screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

int windowDpi(HWND window) {
    static const auto getDpiForWindow = user32Function<UINT WINAPI(HWND)>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        // A zero from the call also falls back to the system DPI.
        if (const UINT dpi = getDpiForWindow(window)) {
            return static_cast<int>(dpi);
        }
    }
    return systemDpi();
}

SIZE outerSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool hasMenu,
                        int dpi) {
    static const auto adjustForDpi =
        user32Function<BOOL WINAPI(RECT *, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, clientWidth, clientHeight};
    if (adjustForDpi) {
        adjustForDpi(&rect, style, hasMenu, exStyle, static_cast<UINT>(dpi));
    } else {
        AdjustWindowRectEx(&rect, style, hasMenu, exStyle);
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

Font createFont(const FontSpec &spec, int dpi) {
    LOGFONTW font{};
    // The value is negative, so it gives the character height rather than the cell height. For
    // example, 825 hundredths at 96 DPI give 825 × 96 / 7200 = 11 pixels.
    font.lfHeight = -MulDiv(spec.hundredthsOfPoint, dpi, 72 * 100);
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfUnderline = spec.underline;
    font.lfCharSet = spec.charset;
    const std::wstring face = widen(spec.face);
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    return Font(CreateFontIndirectW(&font));
}

} // namespace zolvan::win
