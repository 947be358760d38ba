// What the calculator's main window shows and does, apart from any window
// system: the key filter of the input boxes, the live core-section
// suggestion, and what a finished calculation changes.
#pragma once

#include "calculator/core/calculation.h"
#include "calculator/core/typed_inputs.h"
#include "calculator/core/windings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zolvan::calculator {

// What an input box does with one typed character.
enum class KeyAction { Pass, Drop, MoveToNextControl };

// The same filter for all five input boxes; `code` is the typed character.
KeyAction keyFilter(std::uint32_t code);

// The lists' items; item 0 is selected in a fresh window.
inline constexpr std::array<const char *, 2> kWireMaterials{"Медь", "Алюминий"};
inline constexpr std::array<const char *, 2> kCoreTypes{"Стержневой", "Тор"};

// The five input boxes.
enum class InputBox { MainsVoltage, OutputVoltage, MaxWeldCurrent, CoreSection, MaxInduction };

struct MainWindowModel {
    // The boxes' texts and the lists' choices as the window shows them; the
    // window copies them in before a run.
    DesignInput input;
    // The result boxes' texts, in the order of kResultRows; empty until
    // the first completed run.
    std::array<std::string, kResultRows.size()> results;
    // MFsave and MFprint.
    bool reportCommandsEnabled = false;
    // The windings of the last completed run, for the windows "Провод и
    // окно" and "Регулировка тока"; a run that stops or fails leaves them as
    // they were.
    std::optional<Windings> lastDesign;
    // What the user typed into those windows, for their next opening.
    TypedInputs typedInputs;

    // The menu items of those windows: like the report commands, from the
    // first completed run on.
    bool designWindowsEnabled() const { return lastDesign.has_value(); }

    // The current's text changed: overwrites input.coreSection with the
    // suggestion for input.coreType. A text that is no number, or gives no
    // suggestion, leaves it alone. Returns whether it was overwritten.
    bool currentChanged(std::string text);

    // Takes in a run's outcome and returns the box to focus, if any.
    std::optional<InputBox> apply(const DesignOutcome &outcome);
};

} // namespace zolvan::calculator
