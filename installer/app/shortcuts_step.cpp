/*
 * Handles step 3's buttons. Next gathers the three ticked boxes into shortcut options, converts
 * each shortcut call's text to the ANSI code page with CP_ACP, and makes them through the wizard's
 * host; Back and Exit follow the wizard's routes. A refusal or an outcome not done shows a stop
 * box, and the window stays on this step.
 */
#include "installer/app/shortcuts_step.h"

#include "common/win/code_page.h"
#include "common/win/message_box.h"
#include "installer/app/step_ids.h"
#include "installer/core/install_steps.h"
#include "installer/core/shortcut_texts.h"
#include "setup/refusal.h"

namespace zolvan::installer {

// Every box starts unticked.
ShortcutsStep::ShortcutsStep(StepHost &steps) : StepWindow(steps) {
    open(Step::Shortcuts);
}

void ShortcutsStep::onCommand(int id, int code) {
    // Only clicks are acted on; any other notification from a button or box returns at once.
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
    case shortcuts::Next:
        createShortcuts();
        break;
    case shortcuts::Back:
        follow(StepButton::Back);
        break;
    case shortcuts::Exit:
        follow(StepButton::Exit);
        break;
    }
}

// All or none; when they cannot be made, step 3 stays, and the user may go
// on without shortcuts.
void ShortcutsStep::createShortcuts() {
    const setup::ShortcutOptions options{ticked(shortcuts::Desktop), ticked(shortcuts::Programs),
                                         ticked(shortcuts::Startup)};
    StepOutcome outcome;
    try {
        outcome = makeShortcuts(
            ansiShortcutCalls(setup::shortcutCalls(options, steps_.destination()),
                              [](std::string_view text) { return win::toCodePage(text, CP_ACP); }),
            steps_.host());
    } catch (const setup::Refusal &refusal) {
        // A refusal becomes the same failed outcome that makeShortcuts can return, so both reach
        // the one message box below.
        outcome = {false, refusal.what()};
    }
    if (!outcome.done) {
        win::messageBox(handle(), outcome.message, std::nullopt, win::Buttons::Ok, win::Icon::Stop);
        return;
    }
    follow(StepButton::Forward);
}

} // namespace zolvan::installer
