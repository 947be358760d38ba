#include "installer/app/licence_step.h"

#include "installer/app/extract_item.h"
#include "installer/app/step_ids.h"

namespace zolvan::installer {

LicenceStep::LicenceStep(StepHost &steps) : StepWindow(steps) {
    open(Step::Licence);
}

// The licence straight from the installer's own image: nothing is written
// beside the installer or read back from there.
void LicenceStep::load() {
    EnableWindow(control(licence::Next), acceptance_.nextEnabled());
    const std::vector<std::uint8_t> text =
        loadPayloadItem(GetModuleHandleW(nullptr), setup::PayloadItem::Licence);
    setText(licence::Text, licenceText(std::string_view(reinterpret_cast<const char *>(text.data()),
                                                        text.size())));
}

void LicenceStep::onCommand(int id, int code) {
    switch (id) {
    case licence::Text:
        if (code == EN_SETFOCUS) {
            SetFocus(control(licence::Accept)); // the licence is read, not edited
        }
        break;
    case licence::Accept:
        if (code == BN_CLICKED) {
            acceptance_.accept();
            EnableWindow(control(licence::Next), acceptance_.nextEnabled());
        }
        break;
    case licence::Next:
        if (code == BN_CLICKED && acceptance_.nextEnabled()) {
            follow(StepButton::Forward);
        }
        break;
    case licence::Exit:
        if (code == BN_CLICKED) {
            follow(StepButton::Exit);
        }
        break;
    }
}

} // namespace zolvan::installer
