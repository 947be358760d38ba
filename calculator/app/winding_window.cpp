/*
 * Runs the window "Намотка и потери" as a modal DesignWindow over one design. The constructor
 * hands DesignWindow the control table and input boxes chosen for the design's core type, then
 * fills the boxes from the store and draws the results; show rebuilds a WindingWindowView from the
 * design and the current inputs and writes every result and note. The design is held by reference,
 * which holds because showWindingWindow returns only after the window closes.
 */
#include "calculator/app/winding_window.h"

#include "calculator/app/control_ids.h"
#include "calculator/app/design_window.h"
#include "calculator/app/window_picture_paint.h"
#include "calculator/app/winding_window_controls.h"

namespace zolvan::calculator {
namespace {

class WindingWindow : public DesignWindow {
public:
    WindingWindow(HWND owner, std::string curDir, const Windings &design, TypedInputs &inputs);

    // Opens with the focus in the core's first size, the question it answers.
    void runModal() {
        DesignWindow::runModal(design_.coreType == CoreType::Toroid ? winding::ToroidDiameter
                                                                    : winding::LegWidth);
    }

private:
    void show() override;

    const Windings &design_;
};

WindingWindow::WindingWindow(HWND owner, std::string curDir, const Windings &design,
                             TypedInputs &inputs)
    : DesignWindow(owner, std::move(curDir),
                   {.className = winding::kWindowClass,
                    .caption = "Намотка и потери",
                    .clientArea = {kWindingClientWidthTwips, kWindingClientHeightTwips},
                    .closeId = winding::Close,
                    .helpContext = kWindingHelpContext},
                   windingWindowControls(design.coreType), inputs, windingInputBoxes(design)),
      design_(design) {
    fillBoxes();
    show();
}

void WindingWindow::show() {
    const WindingWindowView view = windingWindowView(design_, inputs());
    for (const auto &[id, text] : windingWindowTexts(view)) {
        setText(id, text);
    }
    // Each show sets the colour, giving none when the test winding is not saturated, so the colour
    // follows the latest inputs.
    setTextColour(winding::TestInduction,
                  view.testSaturated ? std::optional<COLORREF>(kOverLimitColour) : std::nullopt);
}

} // namespace

void showWindingWindow(HWND owner, const std::string &curDir, const Windings &design,
                       TypedInputs &inputs) {
    WindingWindow(owner, curDir, design, inputs).runModal();
}

} // namespace zolvan::calculator
