/*
 * Registers a window class once, with the program's icon at the system's large and small sizes,
 * the arrow cursor and the button-face background.
 */
#include "common/win/window_class.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <string>

namespace zolvan::win {

namespace {

// The sizes come from system metrics, so each icon is loaded at the size the system shows it.
HICON loadIcon(HINSTANCE instance, int iconId, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), 0));
}

} // namespace

void registerWindowClass(HINSTANCE instance, const wchar_t *className, WNDPROC proc, int iconId) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Already registered: the first registration's procedure and icon stay, and this call changes
    // nothing.
    if (GetClassInfoExW(instance, className, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hIcon = loadIcon(instance, iconId, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = loadIcon(instance, iconId, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class background may name a system colour as that colour's index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    if (!RegisterClassExW(&windowClass)) {
        throw Failure("Не удалось зарегистрировать класс окна " + narrow(className) + ": " +
                      systemErrorText(GetLastError()));
    }
}

} // namespace zolvan::win
