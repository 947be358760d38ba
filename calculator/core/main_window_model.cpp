/*
 * Keeps the main window's state apart from any window system. keyFilter decides per typed code,
 * currentChanged keeps input.coreSection following the typed current, and apply folds a finished
 * run into the result texts, menu flags and last windings, then names the box to focus.
 */
#include "calculator/core/main_window_model.h"

namespace zolvan::calculator {

KeyAction keyFilter(std::uint32_t code) {
    constexpr std::uint32_t kBackspace = 8, kTab = 9, kEnter = 13;
    if (code == kBackspace || code == kTab) {
        return KeyAction::Pass;
    }
    if (code == kEnter) {
        return KeyAction::MoveToNextControl;
    }
    // Only the ASCII digits and the comma get through. A dot, a sign or digits from another script
    // are dropped, and the comma matches the only separator that parseParts accepts.
    if ((code >= '0' && code <= '9') || code == ',') {
        return KeyAction::Pass;
    }
    return KeyAction::Drop;
}

bool MainWindowModel::currentChanged(std::string text) {
    // The text is stored before it is parsed, so the model holds what the box shows even when no
    // suggestion follows.
    input.maxWeldCurrent = std::move(text);
    try {
        // textToDouble throws CalcFailure for text that is no number or overflows, such as "" or
        // "1,2,3".
        input.coreSection = suggestCoreSection(textToDouble(input.maxWeldCurrent),
                                               coreTypeOf(input.coreType.index));
        return true;
    } catch (const CalcFailure &) {
        // Half-typed texts are normal here; the run itself reports bad input.
        return false;
    }
}

std::optional<InputBox> MainWindowModel::apply(const DesignOutcome &outcome) {
    // A suggestion is applied whatever the status, so a failed run can still change the core
    // section.
    if (outcome.suggestedCoreSection) {
        input.coreSection = *outcome.suggestedCoreSection;
    }
    if (outcome.status == DesignStatus::Completed && outcome.result) {
        for (std::size_t i = 0; i < kResultRows.size(); ++i) {
            results[i] = kResultRows[i].text(*outcome.result);
        }
        // Nothing here sets this back to false, so once a run completes the reports stay on.
        reportCommandsEnabled = true;
        lastDesign = outcome.result->windings;
    }
    switch (outcome.focus) {
    case FocusField::OutputVoltage:
        return InputBox::OutputVoltage;
    case FocusField::CoreSection:
        return InputBox::CoreSection;
    // No box to focus, so it falls through to std::nullopt.
    case FocusField::None:
        break;
    }
    return std::nullopt;
}

} // namespace zolvan::calculator
