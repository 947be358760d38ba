#include "calculator/app/wire_window.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/input_box.h"
#include "calculator/app/wire_window_controls.h"
#include "calculator/core/window_check.h"
#include "calculator/help/win/html_help.h"
#include "common/win/table_window.h"

namespace zolvan::calculator {
namespace {

constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_BORDER;
constexpr const char *kCaption = "Провод и окно";

class WireWindow : public win::TableWindow {
public:
    WireWindow(HWND owner, std::string curDir, const Windings &design, WireWindowInputs &inputs);
    ~WireWindow() override { endModal(); }

    // Opens with the focus in the window's first size, the question it
    // answers, its text selected so that typing replaces it.
    void runModal() {
        HWND first = control(isToroid(design_.coreType) ? wire::WindowDiameter : wire::WindowWidth);
        SendMessageW(first, EM_SETSEL, 0, -1);
        TableWindow::runModal(owner_, first);
    }

private:
    void onCommand(int id, int code) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void show();

    HWND owner_;
    std::string curDir_;
    const Windings &design_;
    WireWindowInputs &inputs_;
    std::vector<std::pair<int, std::string WireWindowInputs::*>> boxes_;
};

WireWindow::WireWindow(HWND owner, std::string curDir, const Windings &design,
                       WireWindowInputs &inputs)
    : owner_(owner), curDir_(std::move(curDir)), design_(design), inputs_(inputs),
      boxes_(wireInputBoxes(design.coreType)) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    create(instance,
           {.className = wire::kWindowClass,
            .caption = kCaption,
            .style = kWindowStyle,
            .clientArea = {kWireClientWidthTwips, kWireClientHeightTwips},
            .creationError = "Не удалось открыть окно «Провод и окно»"},
           wireWindowControls(design.coreType), owner);
    for (const auto &[id, field] : boxes_) {
        setText(id, inputs_.*field);
        filterKeys(control(id));
    }
    show();
}

void WireWindow::onCommand(int id, int code) {
    switch (id) {
    case wire::Close:
    case IDCANCEL: // Esc
        endModal();
        return;
    default:
        break;
    }
    if (code != EN_CHANGE) {
        return;
    }
    for (const auto &[box, field] : boxes_) {
        if (box == id) {
            inputs_.*field = text(id);
            show();
        }
    }
}

std::optional<LRESULT> WireWindow::onMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_HELP:
        // Every part of the window has the one topic.
        openHelp(curDir_, kWireHelpContext);
        return TRUE;
    case WM_CLOSE:
        endModal();
        return 0;
    }
    return std::nullopt;
}

void WireWindow::show() {
    for (const auto &[id, text] : wireWindowTexts(wireWindowView(design_, inputs_))) {
        setText(id, text);
    }
}

} // namespace

void showWireWindow(HWND owner, const std::string &curDir, const Windings &design,
                    WireWindowInputs &inputs) {
    WireWindow(owner, curDir, design, inputs).runModal();
}

} // namespace zolvan::calculator
