/*
 * Tests the main window model with no window around it. It checks the key filter on control, ASCII
 * and non-ASCII codes, the defaults of a fresh model, and the live core-section suggestion as the
 * current is typed, for each core type and for text that is no number. It then feeds the real
 * calculation's outcomes through apply with a RecordingHost to check results, focus and the report
 * flags over a sequence of runs.
 */
#include "calculator/core/main_window_model.h"
#include "calculator/core/recording_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolvan::calculator {
namespace {

struct KeyCase {
    std::uint32_t code;
    KeyAction action;
};

TEST(KeyFilter, PassesDigitsCommaBackspaceTabMovesOnEnterDropsTheRest) {
    // The codes above 127 check that only ASCII digits pass, not digits or letters of other
    // scripts.
    const KeyCase cases[] = {
        {8, KeyAction::Pass},      {9, KeyAction::Pass},     {13, KeyAction::MoveToNextControl},
        {'0', KeyAction::Pass},    {'5', KeyAction::Pass},   {'9', KeyAction::Pass},
        {',', KeyAction::Pass},    {'.', KeyAction::Drop},   {'/', KeyAction::Drop},
        {':', KeyAction::Drop},    {'-', KeyAction::Drop},   {'+', KeyAction::Drop},
        {' ', KeyAction::Drop},    {'a', KeyAction::Drop},   {'E', KeyAction::Drop},
        {0, KeyAction::Drop},      {10, KeyAction::Drop},    {27, KeyAction::Drop},
        {127, KeyAction::Drop},    {0x431, KeyAction::Drop}, // Cyrillic б
        {0x663, KeyAction::Drop},                            // Arabic-Indic three
        {0xFF10, KeyAction::Drop},                           // fullwidth zero
    };
    for (const auto &c : cases) {
        EXPECT_EQ(keyFilter(c.code), c.action) << "code " << c.code;
    }
}

TEST(MainWindowModel, FreshWindowShowsDefaultsEmptyResultsAndDisabledReports) {
    // A fresh model starts with three boxes filled and two empty, and the first item of each list
    // selected.
    const MainWindowModel model;
    EXPECT_EQ(model.input.mainsVoltage, "220");
    EXPECT_EQ(model.input.outputVoltage, "65");
    EXPECT_EQ(model.input.maxWeldCurrent, "");
    EXPECT_EQ(model.input.coreSection, "");
    EXPECT_EQ(model.input.maxInduction, "1,42");
    EXPECT_EQ(model.input.primaryMaterial.index, 0);
    EXPECT_EQ(model.input.primaryMaterial.text, kWireMaterials[0]);
    EXPECT_EQ(model.input.secondaryMaterial.text, kWireMaterials[0]);
    EXPECT_EQ(model.input.coreType.text, kCoreTypes[0]);
    for (const auto &text : model.results) {
        EXPECT_EQ(text, "");
    }
    EXPECT_FALSE(model.reportCommandsEnabled);
}

TEST(MainWindowModel, TypingTheCurrentSuggestsTheCoreSectionAtEachKey) {
    MainWindowModel model;
    // The suggestion grows in step with the current: 0,5292 × 16 = 8,4672 and 0,5292 × 160,5 =
    // 84,9366. "160," reads as 160 because the fraction's digits may be empty.
    const std::vector<std::pair<std::string, std::string>> typed = {{"1", "0,5292"},
                                                                    {"16", "8,4672"},
                                                                    {"160", "84,672"},
                                                                    {"160,", "84,672"},
                                                                    {"160,5", "84,9366"}};
    for (const auto &[current, suggestion] : typed) {
        EXPECT_TRUE(model.currentChanged(current)) << current;
        EXPECT_EQ(model.input.maxWeldCurrent, current);
        EXPECT_EQ(model.input.coreSection, suggestion) << current;
    }
}

struct SuggestionCase {
    const char *current;
    std::int16_t coreTypeIndex;
    const char *suggestion;
};

TEST(MainWindowModel, SuggestionFollowsTheCoreTypeIndex) {
    // Index -1 counts as a rod, as coreTypeOf maps any index but 1. The toroid's 60,48 for 160 A
    // is smaller than the rod's 84,672.
    const SuggestionCase cases[] = {
        {"160", 0, "84,672"}, {"160", 1, "60,48"}, {"160", -1, "84,672"}, {"25", 0, "13,23"}};
    for (const auto &c : cases) {
        MainWindowModel model;
        model.input.coreType.index = c.coreTypeIndex;
        model.currentChanged(c.current);
        EXPECT_EQ(model.input.coreSection, c.suggestion)
            << c.current << " with core type " << c.coreTypeIndex;
    }
}

TEST(MainWindowModel, CurrentThatIsNoNumberLeavesTheCoreSectionAlone) {
    // 401 digits lie beyond double's range, so textToDouble throws Overflow.
    const std::string huge = "1" + std::string(400, '0'); // beyond double
    // "" and "," have no digits at all, "1,2,3" and "12a" leave text behind, and "1.5" uses a dot.
    for (const std::string text : {"", ",", "1,2,3", "1.5", "12a", huge.c_str()}) {
        MainWindowModel model;
        model.input.coreSection = "50";
        EXPECT_FALSE(model.currentChanged(text)) << text;
        EXPECT_EQ(model.input.coreSection, "50") << text;
        // The box's text is kept even when it cannot be parsed.
        EXPECT_EQ(model.input.maxWeldCurrent, text);
    }
}

// Builds a stopped outcome with no result and no suggestion, so only the focus is under test.
DesignOutcome stopped(FocusField focus = FocusField::None) {
    DesignOutcome outcome;
    outcome.status = DesignStatus::Stopped;
    outcome.focus = focus;
    return outcome;
}

TEST(MainWindowModel, OutcomeNamesTheBoxToFocus) {
    const std::pair<FocusField, std::optional<InputBox>> cases[] = {
        {FocusField::None, std::nullopt},
        {FocusField::OutputVoltage, InputBox::OutputVoltage},
        {FocusField::CoreSection, InputBox::CoreSection}};
    for (const auto &[field, box] : cases) {
        MainWindowModel model;
        EXPECT_EQ(model.apply(stopped(field)), box);
    }
}

// The result texts of a completed 160 A run at the default inputs, in kResultRows order.
const std::array<std::string, 7> kResultsFor160 = {"10400", "5600", "83",      "25",
                                                   "6",     "20",   "48,19277"};

// Runs the real calculation on the model's inputs, as the window does.
std::optional<InputBox> run(MainWindowModel &model, RecordingHost &host) {
    return model.apply(calculateDesign(model.input, host));
}

TEST(MainWindowModel, CompletedRunFillsResultsAndEnablesReportsForGood) {
    MainWindowModel model;
    model.input.maxWeldCurrent = "160";
    RecordingHost host;
    EXPECT_EQ(run(model, host), std::nullopt);
    EXPECT_EQ(model.results, kResultsFor160);
    EXPECT_EQ(model.input.coreSection, "84,672");
    EXPECT_TRUE(model.reportCommandsEnabled);

    // Refused at the first check: the earlier results and menus stay.
    model.input.maxWeldCurrent = "";
    // An empty current is refused at the first check with a single message, and the outcome
    // carries no result.
    RecordingHost refusing;
    run(model, refusing);
    ASSERT_EQ(refusing.events().size(), 1u);
    EXPECT_EQ(refusing.events()[0].text, "Не все поля заполнены!");
    EXPECT_EQ(model.results, kResultsFor160);
    EXPECT_TRUE(model.reportCommandsEnabled);

    // A failed run with a new suggestion keeps the results too.
    model.input = {};
    model.input.mainsVoltage = "380";
    model.input.outputVoltage = "100";
    model.input.maxWeldCurrent = "400";
    RecordingHost failing;
    EXPECT_EQ(run(model, failing), InputBox::CoreSection);
    EXPECT_EQ(model.input.coreSection, "211,68");
    // A failed run leaves the earlier results and menus untouched.
    EXPECT_EQ(model.results, kResultsFor160);
    EXPECT_TRUE(model.reportCommandsEnabled);
}

TEST(MainWindowModel, StoppedOrFailedRunBeforeAnyCompletionKeepsReportsDisabled) {
    // Before any completed run, neither status fills results or enables reports, but each applies
    // its suggestion.
    for (const auto status : {DesignStatus::Stopped, DesignStatus::Failed}) {
        MainWindowModel model;
        DesignOutcome outcome;
        outcome.status = status;
        outcome.suggestedCoreSection = "9,45";
        model.apply(outcome);
        EXPECT_EQ(model.input.coreSection, "9,45");
        EXPECT_EQ(model.results, decltype(model.results){});
        EXPECT_FALSE(model.reportCommandsEnabled);
    }
}

} // namespace
} // namespace zolvan::calculator
