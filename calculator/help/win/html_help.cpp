#include "calculator/help/win/html_help.h"

#include "common/win/library_search.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

namespace zolvan::calculator {

namespace {

// htmlhelp.h is not part of every toolchain; these two commands are all we use.
constexpr UINT kDisplayTopic = 0x0000; // HH_DISPLAY_TOPIC
constexpr UINT kHelpContext = 0x000F;  // HH_HELP_CONTEXT

using HtmlHelpFunction = HWND(WINAPI *)(HWND, LPCWSTR, UINT, DWORD_PTR);

// Loaded by its full path, so that no hhctrl.ocx planted beside the program
// or in the current folder is taken, and kept until the program ends.
// Throws win::Failure saying why it could not be loaded.
HtmlHelpFunction loadEngine() {
    static HtmlHelpFunction engine = nullptr;
    if (engine) {
        return engine;
    }
    const std::wstring path = win::systemLibraryPath(L"hhctrl.ocx");
    win::Module module(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!module) {
        throw win::Failure("Не удалось загрузить модуль справки\n" + win::narrow(path) + "\n" +
                           win::systemErrorText(GetLastError()));
    }
    auto *function = GetProcAddress(module.get(), "HtmlHelpW");
    if (!function) {
        throw win::Failure("В модуле справки\n" + win::narrow(path) +
                           "\nнет функции HtmlHelpW: " + win::systemErrorText(GetLastError()));
    }
    module.release();
    engine = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void (*)()>(function));
    return engine;
}

} // namespace

void HtmlHelpEngine::call(const std::string &file, UINT command, DWORD_PTR data) {
    // A missing or broken help file is left to the engine to show; what it
    // answers says nothing more.
    loadEngine()(nullptr, win::widen(file).c_str(), command, data);
}

void HtmlHelpEngine::displayTopic(const std::string &file) {
    call(file, kDisplayTopic, 0);
}

void HtmlHelpEngine::helpContext(const std::string &file, std::int32_t id) {
    call(file, kHelpContext, static_cast<DWORD>(id));
}

void openHelp(const std::string &curDir, std::int32_t context) {
    HtmlHelpEngine engine;
    CHelp(engine).Show(curDir + "\\Help.chm", "MyWindow", context);
}

} // namespace zolvan::calculator
