// A small window for the driver's own tests: an edit box, and two buttons
// that open message boxes and write the answer into the box.
#include <windows.h>

#include <string>

namespace {

// These ids are the ones the driver tests ask for: the edit box and the two buttons.
constexpr int kEditId = 10;
constexpr int kOkCancelId = 11;
constexpr int kYesNoId = 12;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const auto instance = reinterpret_cast<CREATESTRUCTW *>(lParam)->hInstance;
        // Every child has the same left edge, width and height, stacked by y. The id is passed in
        // the HMENU argument, which is how a child window gets its control id.
        const auto child = [&](const wchar_t *kind, const wchar_t *text, DWORD style, int y,
                               int id) {
            return CreateWindowExW(
                0, kind, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, y, 200, 24, window,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        };
        // The edit box gets focus at creation, with the caret before its text.
        SetFocus(child(L"EDIT", L"220", WS_BORDER | ES_AUTOHSCROLL, 10, kEditId));
        child(L"BUTTON", L"OK/Cancel", BS_PUSHBUTTON, 40, kOkCancelId);
        child(L"BUTTON", L"Yes/No", BS_PUSHBUTTON, 70, kYesNoId);
        return 0;
    }
    case WM_COMMAND: {
        int answer = 0;
        // LOWORD(wParam) is the sender's id. Commands from the edit box (id 10) reach the break
        // and go on to DefWindowProcW.
        if (LOWORD(wParam) == kOkCancelId) {
            answer = MessageBoxW(window, L"Текст вопроса", L"Заголовок",
                                 MB_OKCANCEL | MB_ICONINFORMATION);
        } else if (LOWORD(wParam) == kYesNoId) {
            // MessageBoxW runs its own modal loop and returns the id of the pressed button.
            answer = MessageBoxW(window, L"Да или нет?", L"Вопрос", MB_YESNO);
        } else {
            break;
        }
        // Slow work after the box, away from the message loop, as a save is.
        Sleep(300);
        // The edit box ends up holding the answer's numeric id, as text.
        SetDlgItemTextW(window, kEditId, std::to_wstring(answer).c_str());
        return 0;
    }
    case WM_DESTROY:
        // Quit code 0 ends the loop below.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    // A system colour is given as a brush by its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"DriverFixture";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, L"DriverFixture", L"Окно проверки", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 240, 150, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    // GetMessageW gives 0 on WM_QUIT and -1 on an error, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Returns 0 in both cases: the WM_QUIT code is not passed on.
    return 0;
}
