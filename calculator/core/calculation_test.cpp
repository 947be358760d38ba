/*
 * Drives calculateDesign through a table of worked examples. A RecordingHost answers the questions
 * from a queue. Each case compares the status, the suggestion, the focus, the error code, every
 * host event in order, and the seven result texts digit for digit. Separate tests pin the texts
 * suggestCoreSection returns and how list indexes, including -1 for no choice, become materials
 * and core types.
 */
#include "calculator/core/calculation.h"
#include "calculator/core/recording_host.h"

#include <gtest/gtest.h>

#include <deque>

namespace zolvan::calculator {
namespace {

using Kind = HostEvent::Kind;
// The caption the calculation gives its input checks; it is repeated here, so a changed caption
// fails the cases.
const std::string kInputError = "Ошибка ввода!";

// Builds the event a host is expected to record for a message box; questions and core-section
// pushes have their own builders below, which leave the unused fields empty.
HostEvent message(std::string text, std::optional<std::string> caption, MessageIcon icon) {
    return {Kind::Message, std::move(text), std::move(caption), icon, std::nullopt};
}
HostEvent question(std::string text, std::string caption, bool answer) {
    return {Kind::Question, std::move(text), std::move(caption), std::nullopt, answer};
}
HostEvent coreSection(std::string text) {
    return {Kind::CoreSection, std::move(text), std::nullopt, std::nullopt, std::nullopt};
}
// The text calculateDesign shows for a caught failure: the code's number, a hyphen and its
// description, with the program's title as the caption.
HostEvent errorMessage(int code, const char *description) {
    return message("Произошла ошибка: " + std::to_string(code) + "-" + description, std::nullopt,
                   MessageIcon::Information);
}
const HostEvent kTooSmall =
    message("Введенное значение слишком мало!", std::nullopt, MessageIcon::None);
const HostEvent kLowOutput(bool answer) {
    return question("Выходное напряжение мало! Продолжить?", kInputError, answer);
}

// Expected results in kResultRows order: the six integer figures are compared as to_string texts,
// and the primary current as its exact text with a comma.
struct Results {
    int overall, required, turns1, turns2, wire1, wire2;
    const char *current1;
};

struct Case {
    const char *name;
    DesignInput input;
    std::deque<bool> answers; // questions beyond the list are answered OK
    DesignStatus status;
    std::optional<std::string> suggestion;
    std::optional<Results> results;
    FocusField focus;
    std::optional<CalcError> error;
    std::vector<HostEvent> events;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

// Everything except the current keeps DesignInput's defaults: 220 V mains, 65 V output, 1,42
// induction, copper windings and a rod core.
DesignInput defaults(const char *current) {
    DesignInput in;
    in.maxWeldCurrent = current;
    return in;
}
// Copies the input and applies one change to it, so each case starts from the defaults plus its
// own edits.
DesignInput with(DesignInput in, auto &&change) {
    change(in);
    return in;
}
const ListSelection kCopper{0, "Медь"};
const ListSelection kAluminium{1, "Алюминий"};
const ListSelection kToroid{1, "Тор"};

// Each case's events list the host calls in the order the steps make them. When the output equals
// the mains, the question comes before the core suggestion, because the voltage check precedes the
// suggestion step; after OK the run overflows at 160 × 220 = 35200. "47,5" V rounds to 48, so 48 ÷
// 2,6372 gives 18 turns and 160 × 48 = 7680. With -30 A both questions come: -30 is below 25, and
// the required -1050 exceeds the overall -1950.
std::vector<Case> workedExamples() {
    using S = DesignStatus;
    using F = FocusField;
    // Choosing the toroid drops the 1,4 factor from both the suggested core and the required
    // power.
    const auto toroid = [](DesignInput &in) { in.coreType = kToroid; };
    // With the defaults and 160 A the core is suggested as 160 × 0,378 × 1,4 = 84,672. Volts per
    // turn are then 1,42 × 0,023088 × 84,672 × 0,95 ≈ 2,6372, giving 83 and 25 turns and 160 × 25
    // ÷ 83 ≈ 48,19277 A. Power is 160 × 65 = 10400 against the rod's required 5600, and the wire
    // sections are 6 and 20.
    return {
        {"defaults with 160 A",
         defaults("160"),
         {},
         S::Completed,
         "84,672",
         Results{10400, 5600, 83, 25, 6, 20, "48,19277"},
         F::None,
         std::nullopt,
         {coreSection("84,672")}},
        {"toroid",
         with(defaults("160"), toroid),
         {},
         S::Completed,
         "60,48",
         Results{10400, 4000, 117, 35, 6, 20, "47,86325"},
         F::None,
         std::nullopt,
         {coreSection("60,48")}},
        {"given core, aluminium secondary",
         with(defaults("120"),
              [](DesignInput &in) {
                  // Volts per turn are 1,2 × 0,023088 × 40 × 0,95 ≈ 1,0528, giving 209 and 62
                  // turns; the aluminium secondary's 120 A ÷ 5 gives 24.
                  in.coreSection = "40";
                  in.maxInduction = "1,2";
                  in.secondaryMaterial = kAluminium;
              }),
         {},
         S::Completed,
         std::nullopt,
         Results{7800, 4200, 209, 62, 4, 24, "35,59809"},
         F::None,
         std::nullopt,
         {}},
        {"aluminium both, toroid",
         with(defaults("100"),
              [](DesignInput &in) {
                  // A toroid with 1,42 and a 50 core gives about 1,5573 V per turn, so 141 and 39
                  // turns. The aluminium primary's 27,66 ÷ 5 rounds to 6, and the required power
                  // is 100 × 25 = 2500 without the rod's factor.
                  in.outputVoltage = "60";
                  in.coreSection = "50";
                  in.primaryMaterial = kAluminium;
                  in.secondaryMaterial = kAluminium;
                  in.coreType = kToroid;
              }),
         {},
         S::Completed,
         std::nullopt,
         Results{6000, 2500, 141, 39, 6, 20, "27,65957"},
         F::None,
         std::nullopt,
         {}},
        // E = 0,7 × 0,023088 × 26 × 0,95 is 0,3991915132 in double and 0,3991914988 as
        // single: 395 ÷ E gives 989,49999 (989 turns) unrounded, 989,50003 (990) rounded.
        {"volts per turn rounded to single before the turns",
         with(defaults("160"),
              [](DesignInput &in) {
                  in.mainsVoltage = "395";
                  in.coreSection = "26";
                  in.maxInduction = "0,7";
              }),
         {},
         S::Completed,
         std::nullopt,
         Results{10400, 5600, 990, 163, 3, 20, "26,34344"},
         F::None,
         std::nullopt,
         {}},
        {"25 A toroid: suggestion then refusal",
         with(defaults("25"), toroid),
         {},
         S::Stopped,
         "9,45",
         std::nullopt,
         F::None,
         std::nullopt,
         {coreSection("9,45"),
          message("Сечение сердечника слишком мало! Введите другое значение или оставте поле "
                  "пустым,\rпрограмма сама подставит нужное значение.",
                  kInputError, MessageIcon::Stop)}},
        {"overall power overflows",
         with(defaults("400"),
              [](DesignInput &in) {
                  // Core 211,68 is suggested first; then 400 × 100 = 40000 overflows int16 at the
                  // overall power, so the outcome keeps the suggestion but has no result.
                  in.mainsVoltage = "380";
                  in.outputVoltage = "100";
              }),
         {},
         S::Failed,
         "211,68",
         std::nullopt,
         F::CoreSection,
         CalcError::Overflow,
         {coreSection("211,68"), errorMessage(6, "Переполнение"), kTooSmall}},
        {"turns overflow",
         with(defaults("160"),
              [](DesignInput &in) {
                  // Induction 0,01 on a 10 core gives about 0,0021934 V per turn, and 220 V over
                  // that is about 100302 turns, past int16.
                  in.maxInduction = "0,01";
                  in.coreSection = "10";
              }),
         {},
         S::Failed,
         std::nullopt,
         std::nullopt,
         F::CoreSection,
         CalcError::Overflow,
         {errorMessage(6, "Переполнение"), kTooSmall}},
        {"zero induction divides by zero",
         with(defaults("160"), [](DesignInput &in) { in.maxInduction = "0,0"; }),
         {},
         S::Failed,
         "84,672",
         std::nullopt,
         F::None,
         CalcError::DivisionByZero,
         {coreSection("84,672"), errorMessage(11, "Деление на ноль")}},
        {"low output, OK",
         with(defaults("160"), [](DesignInput &in) { in.outputVoltage = "47"; }),
         {true},
         S::Stopped,
         "84,672",
         std::nullopt,
         F::OutputVoltage,
         std::nullopt,
         {coreSection("84,672"), kLowOutput(true)}},
        {"low output, Cancel",
         with(defaults("160"), [](DesignInput &in) { in.outputVoltage = "47"; }),
         {false},
         S::Stopped,
         "84,672",
         std::nullopt,
         F::None,
         std::nullopt,
         {coreSection("84,672"), kLowOutput(false)}},
        {"47,5 V rounds to 48 and passes",
         with(defaults("160"), [](DesignInput &in) { in.outputVoltage = "47,5"; }),
         {},
         S::Completed,
         "84,672",
         Results{7680, 5600, 83, 18, 4, 20, "34,6988"},
         F::None,
         std::nullopt,
         {coreSection("84,672")}},
        {"induction 1,9 refused before the current is read",
         with(defaults("abc"), [](DesignInput &in) { in.maxInduction = "1,9"; }),
         {},
         S::Stopped,
         std::nullopt,
         std::nullopt,
         F::None,
         std::nullopt,
         {message("Значение Макс. индукции завышено! Исправте значение", kInputError,
                  MessageIcon::Stop)}},
        {"output equal to mains, OK continues",
         with(defaults("160"), [](DesignInput &in) { in.outputVoltage = "220"; }),
         {},
         S::Failed,
         "84,672",
         std::nullopt,
         F::CoreSection,
         CalcError::Overflow,
         {question("Выходное напряжение больше или равно входному! Продолжить?", kInputError, true),
          coreSection("84,672"), errorMessage(6, "Переполнение"), kTooSmall}},
        {"output equal to mains, Cancel",
         with(defaults("160"), [](DesignInput &in) { in.outputVoltage = "220"; }),
         {false},
         S::Stopped,
         std::nullopt,
         std::nullopt,
         F::None,
         std::nullopt,
         {question("Выходное напряжение больше или равно входному! Продолжить?", kInputError,
                   false)}},
        {"core 00 is not suggested",
         with(defaults("160"), [](DesignInput &in) { in.coreSection = "00"; }),
         {},
         S::Stopped,
         std::nullopt,
         std::nullopt,
         F::None,
         std::nullopt,
         {message("Сечение сердечника слишком мало! Введите другое значение или оставте поле "
                  "пустым,\rпрограмма сама подставит нужное значение.",
                  kInputError, MessageIcon::Stop)}},
        {"negative current asks about the section",
         with(defaults("-30"), [](DesignInput &in) { in.coreSection = "50"; }),
         {},
         S::Completed,
         std::nullopt,
         Results{-1950, -1050, 141, 42, -1, -4, "-8,936171"},
         F::None,
         std::nullopt,
         {question("Ток сварки слишком мал! Продолжить?", kInputError, true),
          question("Сечение трансформатора меньше требуемого. Продолжить?", "Внимание!", true)}},
        {"low current, Cancel",
         defaults("24"),
         {false},
         S::Stopped,
         std::nullopt,
         std::nullopt,
         F::None,
         std::nullopt,
         {question("Ток сварки слишком мал! Продолжить?", kInputError, false)}},
        {"current 25 asks nothing",
         with(defaults("25"), [](DesignInput &in) { in.coreSection = "20"; }),
         {},
         S::Completed,
         std::nullopt,
         Results{1625, 875, 353, 104, 1, 3, "7,365439"},
         F::None,
         std::nullopt,
         {}},
        {"missing field",
         defaults(""),
         {},
         S::Stopped,
         std::nullopt,
         std::nullopt,
         F::None,
         std::nullopt,
         {message("Не все поля заполнены!", kInputError, MessageIcon::Stop)}},
        {"zero text is missing",
         with(defaults("160"), [](DesignInput &in) { in.maxInduction = "0"; }),
         {},
         S::Stopped,
         std::nullopt,
         std::nullopt,
         F::None,
         std::nullopt,
         {message("Не все поля заполнены!", kInputError, MessageIcon::Stop)}},
        {"not a number in the current",
         defaults("1,2,3"),
         {},
         S::Failed,
         std::nullopt,
         std::nullopt,
         F::None,
         CalcError::TypeMismatch,
         {errorMessage(13, "Несоответствие типа")}},
        {"not a number in the induction",
         with(defaults("160"), [](DesignInput &in) { in.maxInduction = ","; }),
         {},
         S::Failed,
         std::nullopt,
         std::nullopt,
         F::None,
         CalcError::TypeMismatch,
         {errorMessage(13, "Несоответствие типа")}},
        {"mains 40000 overflows",
         with(defaults("160"), [](DesignInput &in) { in.mainsVoltage = "40000"; }),
         {},
         S::Failed,
         std::nullopt,
         std::nullopt,
         F::CoreSection,
         CalcError::Overflow,
         {errorMessage(6, "Переполнение"), kTooSmall}},
    };
}

class WorkedExample : public testing::TestWithParam<Case> {};

TEST_P(WorkedExample, ComesOutDigitForDigit) {
    const Case &c = GetParam();
    // A copy of the answers is consumed, since the parameter is const.
    std::deque<bool> answers = c.answers;
    RecordingHost host([&](const std::string &, const std::optional<std::string> &) {
        if (answers.empty()) {
            return true;
        }
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    });
    const DesignOutcome out = calculateDesign(c.input, host);

    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.suggestedCoreSection, c.suggestion);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.error, c.error);
    // Compares the whole event sequence, so an extra, missing or reordered host call fails the
    // case.
    EXPECT_EQ(host.events(), c.events);
    // ASSERT so that *out.result is read only when both sides agree that a result exists.
    ASSERT_EQ(out.result.has_value(), c.results.has_value());
    if (c.results) {
        const Results &r = *c.results;
        const std::string expected[] = {
            std::to_string(r.overall),
            std::to_string(r.required),
            std::to_string(r.turns1),
            std::to_string(r.turns2),
            std::to_string(r.wire1),
            std::to_string(r.wire2),
            r.current1,
        };
        // Relies on expected[] following the order of kResultRows; the row name in the failure
        // message tells which figure differed.
        for (std::size_t i = 0; i < kResultRows.size(); ++i) {
            EXPECT_EQ(kResultRows[i].text(*out.result), expected[i]) << kResultRows[i].name;
        }
    }
}

// Test names must be identifiers, so each character that is not an ASCII letter or digit becomes
// an underscore: "low output, OK" becomes low_output__OK.
INSTANTIATE_TEST_SUITE_P(Calculation, WorkedExample, testing::ValuesIn(workedExamples()),
                         [](const testing::TestParamInfo<Case> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p) {
                                 const char ch = *p;
                                 const bool alnum = (ch >= 'a' && ch <= 'z') ||
                                                    (ch >= 'A' && ch <= 'Z') ||
                                                    (ch >= '0' && ch <= '9');
                                 name += alnum ? ch : '_';
                             }
                             return name;
                         });

// Results are the current × 0,378, times 1,4 for a rod, written with a comma. For example, 25 A
// gives 13,23 on a rod and 9,45 on a toroid, and a fractional current such as 160,5 goes through
// unrounded.
TEST(SuggestCoreSection, RodToroidAndNoSelection) {
    EXPECT_EQ(suggestCoreSection(160, CoreType::Rod), "84,672");
    EXPECT_EQ(suggestCoreSection(160, CoreType::Toroid), "60,48");
    EXPECT_EQ(suggestCoreSection(25, CoreType::Rod), "13,23");
    EXPECT_EQ(suggestCoreSection(25, CoreType::Toroid), "9,45");
    EXPECT_EQ(suggestCoreSection(160.5, CoreType::Rod), "84,9366");
    EXPECT_EQ(suggestCoreSection(1, CoreType::Rod), "0,5292");
    EXPECT_EQ(suggestCoreSection(16, CoreType::Rod), "8,4672");
}

// The lists' indexes as the calculation counts them: no choice (-1) is a
// rod core of aluminium.
TEST(ListChoices, ConvertedOnceAsTheCalculationCountsThem) {
    EXPECT_EQ(materialOf(0), Material::Copper);
    EXPECT_EQ(materialOf(1), Material::Aluminium);
    EXPECT_EQ(materialOf(-1), Material::Aluminium);
    EXPECT_EQ(coreTypeOf(0), CoreType::Rod);
    EXPECT_EQ(coreTypeOf(1), CoreType::Toroid);
    EXPECT_EQ(coreTypeOf(-1), CoreType::Rod);
    // Only primaryMaterial and coreType are set to -1. The secondary keeps index 0 and stays
    // copper, and the rod's 1,4 factor gives the 84,672 suggestion.
    DesignInput none;
    none.maxWeldCurrent = "160";
    none.primaryMaterial.index = none.coreType.index = -1;
    RecordingHost host;
    const DesignOutcome out = calculateDesign(none, host);
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.result->windings.primaryMaterial, Material::Aluminium);
    EXPECT_EQ(out.result->windings.secondaryMaterial, Material::Copper);
    EXPECT_EQ(out.result->windings.coreType, CoreType::Rod);
    EXPECT_EQ(out.suggestedCoreSection, "84,672");
}

} // namespace
} // namespace zolvan::calculator
