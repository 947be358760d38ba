// Opens the built Help.chm through the system's HTML Help engine, as the
// help menu and F1 do, and checks that the help window appears.
#include "calculator/help/win/html_help.h"

#include "common/win/wide.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::wstring programFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// Pumps this thread's messages until `condition` holds or the deadline passes.
bool waitFor(const std::function<bool()> &condition) {
    // Long enough for the help engine to start on a busy machine.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return true;
}

// A visible top-level window of this process with the given caption.
HWND findOwnWindow(const std::wstring &caption) {
    struct Search {
        std::wstring caption;
        HWND found = nullptr;
    } search{caption};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            wchar_t text[256] = L"";
            GetWindowTextW(window, text, 256);
            if (process == GetCurrentProcessId() && IsWindowVisible(window) && s->caption == text) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(HtmlHelpEngine, OpensTheHelpWindowForEveryContextNumber) {
    const std::wstring folder = programFolder();
    ASSERT_NE(GetFileAttributesW((folder + L"\\Help.chm").c_str()), INVALID_FILE_ATTRIBUTES)
        << "no Help.chm beside the test in " << zolvan::win::narrow(folder);
    // The caption of the help file's own window type, wind1.
    const std::wstring caption = zolvan::win::widen("СПРАВКА");

    for (std::int32_t context = 0; context <= 8; ++context) {
        SCOPED_TRACE("context " + std::to_string(context));
        zolvan::calculator::openHelp(zolvan::win::narrow(folder), context);

        HWND help = nullptr;
        ASSERT_TRUE(waitFor([&] { return (help = findOwnWindow(caption)) != nullptr; }))
            << "no help window appeared";
        SendMessageW(help, WM_CLOSE, 0, 0);
        ASSERT_TRUE(waitFor([&] { return !IsWindow(help); })) << "the help window did not close";
    }
}

} // namespace
