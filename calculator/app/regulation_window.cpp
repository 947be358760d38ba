#include "calculator/app/regulation_window.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/input_box.h"
#include "calculator/app/regulation_window_controls.h"
#include "calculator/help/win/html_help.h"
#include "common/win/table_window.h"

#include <vector>

namespace zolvan::calculator {
namespace {

constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_BORDER;
constexpr const char *kCaption = "Регулировка тока";

class RegulationWindow : public win::TableWindow {
public:
    RegulationWindow(HWND owner, std::string curDir, const Windings &design,
                     RegulationInputs &inputs);
    ~RegulationWindow() override { endModal(); }

    // Opens with the focus in the first tap, the question it answers.
    void runModal() {
        HWND first = control(regulation::Tap1);
        SendMessageW(first, EM_SETSEL, 0, -1);
        TableWindow::runModal(owner_, first);
    }

private:
    void onCommand(int id, int code) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void show();
    void propose();

    HWND owner_;
    std::string curDir_;
    const Windings &design_;
    RegulationInputs &inputs_;
    std::vector<RegulationBox> boxes_ = regulationInputBoxes();
};

RegulationWindow::RegulationWindow(HWND owner, std::string curDir, const Windings &design,
                                   RegulationInputs &inputs)
    : owner_(owner), curDir_(std::move(curDir)), design_(design), inputs_(inputs) {
    fillChokeRange(design_, inputs_);
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    create(instance,
           {.className = regulation::kWindowClass,
            .caption = kCaption,
            .style = kWindowStyle,
            .clientArea = {kRegulationClientWidthTwips, kRegulationClientHeightTwips},
            .creationError = "Не удалось открыть окно «Регулировка тока»"},
           regulationWindowControls(), owner);
    for (const RegulationBox &box : boxes_) {
        setText(box.id, box.text(inputs_));
        filterKeys(control(box.id));
    }
    show();
}

void RegulationWindow::onCommand(int id, int code) {
    switch (id) {
    case regulation::Close:
    case IDCANCEL: // Esc
        endModal();
        return;
    case regulation::ProposeTaps:
        if (code == BN_CLICKED) {
            propose();
        }
        return;
    default:
        break;
    }
    if (code != EN_CHANGE) {
        return;
    }
    for (const RegulationBox &box : boxes_) {
        if (box.id == id) {
            box.text(inputs_) = text(id);
            show();
        }
    }
}

std::optional<LRESULT> RegulationWindow::onMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_HELP:
        // Every part of the window has the one topic.
        openHelp(curDir_, kRegulationHelpContext);
        return TRUE;
    case WM_CLOSE:
        endModal();
        return 0;
    }
    return std::nullopt;
}

void RegulationWindow::show() {
    for (const auto &[id, text] : regulationWindowTexts(regulationView(design_, inputs_))) {
        setText(id, text);
    }
}

// Each box set shows its rows as typing would; the note why there are none
// comes last, over what those rows say.
void RegulationWindow::propose() {
    const std::optional<TapProposal> proposal = proposeTaps(design_, inputs_);
    if (!proposal) {
        return; // the note under the table says what is wrong with the limit
    }
    for (std::size_t i = 0; i < proposal->taps.size(); ++i) {
        setText(regulation::Tap1 + static_cast<int>(i), proposal->taps[i]);
    }
    if (!proposal->note.empty()) {
        setText(regulation::TapNote, proposal->note);
    }
}

} // namespace

void showRegulationWindow(HWND owner, const std::string &curDir, const Windings &design,
                          RegulationInputs &inputs) {
    RegulationWindow(owner, curDir, design, inputs).runModal();
}

} // namespace zolvan::calculator
