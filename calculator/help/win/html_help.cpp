#include "calculator/help/win/html_help.h"

#include "common/win/library_search.h"
#include "common/win/message_box.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <optional>

namespace zolvan::calculator {

namespace {

// htmlhelp.h is not part of every toolchain; these two commands are all we use.
constexpr UINT kDisplayTopic = 0x0000; // HH_DISPLAY_TOPIC
constexpr UINT kHelpContext = 0x000F;  // HH_HELP_CONTEXT

using HtmlHelpFunction = HWND(WINAPI *)(HWND, LPCWSTR, UINT, DWORD_PTR);

// Loaded by its full path, so that no hhctrl.ocx planted beside the program
// or in the current folder is taken. Nothing when loading failed; `owner`
// then has been shown why.
HtmlHelpFunction loadEngine(HWND owner) {
    static HtmlHelpFunction engine = nullptr;
    if (engine) {
        return engine;
    }
    const std::wstring path = win::systemLibraryPath(L"hhctrl.ocx");
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        const DWORD error = GetLastError();
        win::messageBox(owner,
                        "Не удалось загрузить модуль справки\n" + win::narrow(path) + "\n" +
                            win::systemErrorText(error),
                        std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        return nullptr;
    }
    auto *function = GetProcAddress(module, "HtmlHelpW");
    if (!function) {
        const DWORD error = GetLastError();
        win::messageBox(owner,
                        "В модуле справки\n" + win::narrow(path) +
                            "\nнет функции HtmlHelpW: " + win::systemErrorText(error),
                        std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        FreeLibrary(module);
        return nullptr;
    }
    engine = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void (*)()>(function));
    return engine;
}

} // namespace

void HtmlHelpEngine::call(const std::string &file, UINT command, DWORD_PTR data) {
    if (HtmlHelpFunction htmlHelp = loadEngine(messageOwner_)) {
        // A missing or broken help file is left to the engine to show.
        htmlHelp(nullptr, win::widen(file).c_str(), command, data);
    }
}

void HtmlHelpEngine::displayTopic(const std::string &file) {
    call(file, kDisplayTopic, 0);
}

void HtmlHelpEngine::helpContext(const std::string &file, std::int32_t id) {
    call(file, kHelpContext, static_cast<DWORD>(id));
}

void openHelp(HWND owner, const std::string &curDir, std::int32_t context) {
    HtmlHelpEngine engine(owner);
    CHelp(engine).Show(curDir + "\\Help.chm", "MyWindow", context);
}

} // namespace zolvan::calculator
