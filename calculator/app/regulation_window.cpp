#include "calculator/app/regulation_window.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/design_window.h"
#include "calculator/app/regulation_window_controls.h"

#include <vector>

namespace zolvan::calculator {
namespace {

class RegulationWindow : public DesignWindow {
public:
    RegulationWindow(HWND owner, std::string curDir, const Windings &design, TypedInputs &inputs);

    // Opens with the focus in the first tap, the question it answers.
    void runModal() { DesignWindow::runModal(regulation::Tap1); }

private:
    void onInput(int id, int code) override;
    void show() override;
    void propose();

    const Windings &design_;
};

RegulationWindow::RegulationWindow(HWND owner, std::string curDir, const Windings &design,
                                   TypedInputs &inputs)
    : DesignWindow(owner, std::move(curDir),
                   {.className = regulation::kWindowClass,
                    .caption = "Регулировка тока",
                    .clientArea = {kRegulationClientWidthTwips, kRegulationClientHeightTwips},
                    .closeId = regulation::Close,
                    .helpContext = kRegulationHelpContext},
                   regulationWindowControls(), inputs, regulationInputBoxes()),
      design_(design) {
    fillChokeRange(design_, inputs);
    fillBoxes();
    show();
}

void RegulationWindow::onInput(int id, int code) {
    if (id == regulation::ProposeTaps && code == BN_CLICKED) {
        propose();
    }
}

void RegulationWindow::show() {
    for (const auto &[id, text] : regulationWindowTexts(regulationView(design_, inputs()))) {
        setText(id, text);
    }
}

// Each box set shows its rows as typing would; the note why there are none
// comes last, over what those rows say.
void RegulationWindow::propose() {
    const std::optional<TapProposal> proposal = proposeTaps(design_, inputs());
    if (!proposal) {
        return; // the note under the table says what is wrong with the limit
    }
    TypedInputs proposed = inputs();
    proposed.taps = proposal->taps;
    showTyped(proposed);
    if (!proposal->note.empty()) {
        setText(regulation::TapNote, proposal->note);
    }
}

} // namespace

void showRegulationWindow(HWND owner, const std::string &curDir, const Windings &design,
                          TypedInputs &inputs) {
    RegulationWindow(owner, curDir, design, inputs).runModal();
}

} // namespace zolvan::calculator
