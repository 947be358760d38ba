/*
 * Runs the setup wizard as a chain of step windows that all share one StepHost, the Wizard itself.
 * start builds and loads the licence step before it shows it. moveTo builds and loads the next
 * step, gives it the current window's rectangle and shows it, and only then retires the old one,
 * which stays alive in retired_ until the next move or destruction. The setup host reaches the
 * shortcut toolkit through a callback, so the toolkit is only written when it is first asked for.
 */
#include "installer/app/wizard.h"

#include "common/win/system_folders.h"
#include "installer/app/destination_step.h"
#include "installer/app/finish_step.h"
#include "installer/app/licence_step.h"
#include "installer/app/resource_ids.h"
#include "installer/app/setup_host.h"
#include "installer/app/shortcuts_step.h"

#include <stdexcept>
#include <string>

namespace zolvan::installer {

Wizard::Wizard(HINSTANCE instance)
    : instance_(instance),
      picture_(static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(kWelderBitmapId),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))),
      host_(makeSetupHost([this]() -> const CarriedToolkit & { return toolkit(); })) {}

Wizard::~Wizard() {
    retired_.reset();
    current_.reset();
}

std::unique_ptr<StepWindow> Wizard::makeStep(Step step) {
    StepHost &steps = *this;
    switch (step) {
    case Step::Licence:
        return std::make_unique<LicenceStep>(steps);
    case Step::Destination:
        return std::make_unique<DestinationStep>(steps);
    case Step::Shortcuts:
        return std::make_unique<ShortcutsStep>(steps);
    case Step::Finish:
        return std::make_unique<FinishStep>(steps);
    }
    // Reached only with a value outside the four cases, such as an integer cast to Step.
    throw std::logic_error("no step " + std::to_string(static_cast<int>(step)));
}

void Wizard::start(int showCommand) {
    std::unique_ptr<StepWindow> first = makeStep(Step::Licence);
    first->load();
    current_ = std::move(first);
    current_->show(showCommand);
}

void Wizard::moveTo(Step step) {
    RECT place;
    GetWindowRect(current_->handle(), &place);
    std::unique_ptr<StepWindow> next = makeStep(step);
    next->load();
    SetWindowPos(next->handle(), nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    next->show(SW_SHOWNORMAL);
    // The old step is moved aside rather than destroyed, because moveTo may be called from that
    // step's own handler, which must be able to return into a live window.
    retired_ = std::move(current_);
    current_ = std::move(next);
    retired_->retire();
}

void Wizard::end(std::uint32_t exitCode) {
    PostQuitMessage(static_cast<int>(exitCode));
}

HWND Wizard::window() const {
    return current_ ? current_->handle() : nullptr;
}

// The Windows folder's Temp, which other users can add to but not change
// what an administrator made there; the user's own Temp is theirs.
const CarriedToolkit &Wizard::toolkit() {
    if (!toolkit_) {
        toolkit_.emplace(win::windowsFolder() + "\\Temp");
    }
    return *toolkit_;
}

} // namespace zolvan::installer
