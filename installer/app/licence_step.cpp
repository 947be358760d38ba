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
    if (id == licence::Text && code == EN_SETFOCUS) {
        SetFocus(control(licence::Accept)); // the licence is read, not edited
        return;
    }
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
    case licence::Accept:
        acceptance_.accept();
        EnableWindow(control(licence::Next), acceptance_.nextEnabled());
        break;
    case licence::Next:
        if (acceptance_.nextEnabled()) {
            follow(StepButton::Forward);
        }
        break;
    case licence::Exit:
        follow(StepButton::Exit);
        break;
    }
}

} // namespace zolvan::installer
