// The transformer calculation: from the window's eight inputs to the seven
// results, with every check, question and conversion in a fixed order.
#pragma once

#include "calculator/core/materials.h"
#include "calculator/core/number_text.h"
#include "calculator/core/windings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace zolvan::calculator {

// A drop-down list's choice: its item index (-1 for none) and its shown text.
struct ListSelection {
    std::int16_t index = 0;
    std::string text;
};

// The inputs as the user typed them: the first check compares texts.
struct DesignInput {
    std::string mainsVoltage = "220";
    std::string outputVoltage = "65";
    std::string maxWeldCurrent;
    std::string coreSection;
    std::string maxInduction = "1,42";
    ListSelection primaryMaterial{0, "Медь"};
    ListSelection secondaryMaterial{0, "Медь"};
    ListSelection coreType{0, "Стержневой"};
};

struct DesignResult {
    std::int16_t overallPower = 0;
    std::int16_t requiredPower = 0;
    std::int16_t primaryTurns = 0;
    std::int16_t secondaryTurns = 0;
    std::int16_t primaryWireSection = 0;
    std::int16_t secondaryWireSection = 0;
    float primaryMaxCurrent = 0;
    // The same run as the windows after it and the CLI's additions take it,
    // at the default rating, so that none of them converts the texts again.
    Windings windings;
};

// One of DesignResult's seven figures.
using ResultField = std::variant<std::int16_t DesignResult::*, float DesignResult::*>;

// A result as the window and the CLI show it.
struct ResultRow {
    ResultField field;
    const char *name;  // the CLI's name for it
    const char *label; // the label beside its box
    std::string text(const DesignResult &result) const {
        return std::visit([&](auto member) { return numberToText(result.*member); }, field);
    }
};

// In the order the CLI writes them and the window's model keeps their texts.
inline constexpr std::array<ResultRow, 7> kResultRows{{
    {&DesignResult::overallPower, "overallPower", "Габаритн. мощность трансф-тора (вт)"},
    {&DesignResult::requiredPower, "requiredPower", "Требуемая мощность тр-ра  (вт)"},
    {&DesignResult::primaryTurns, "primaryTurns", "Количество витков I обмотки"},
    {&DesignResult::secondaryTurns, "secondaryTurns", "Количество витков II обмотки"},
    {&DesignResult::primaryWireSection, "primaryWireSection", "Сечение провода  I обмотки (мм2)"},
    {&DesignResult::secondaryWireSection, "secondaryWireSection",
     "Сечение провода II обмотки (мм2)"},
    {&DesignResult::primaryMaxCurrent, "primaryMaxCurrent", "Максимальный ток I обмотки (A)"},
}};

// The row of a field.
const ResultRow &resultRow(ResultField field);

enum class DesignStatus { Completed, Stopped, Failed };
enum class FocusField { None, OutputVoltage, CoreSection };

struct DesignOutcome {
    DesignStatus status = DesignStatus::Stopped;
    std::optional<std::string> suggestedCoreSection;
    std::optional<DesignResult> result;
    FocusField focus = FocusField::None;
    std::optional<CalcError> error;
};

enum class MessageIcon { None, Stop, Information };

// What the calculation needs of its surroundings. A caption that is absent
// means the box bears the program's title.
class CalcHost {
public:
    virtual ~CalcHost() = default;
    virtual void showMessage(const std::string &text, const std::optional<std::string> &caption,
                             MessageIcon icon) = 0;
    // OK and Cancel, no icon; true for OK.
    virtual bool askContinue(const std::string &text,
                             const std::optional<std::string> &caption) = 0;
    // Puts the suggested core section into its box before any later message.
    virtual void showCoreSection(const std::string &text) = 0;
};

DesignOutcome calculateDesign(const DesignInput &input, CalcHost &host);

// The current density a winding's wire is rated for, A/mm2: 8 for copper,
// 5 for aluminium.
std::int16_t currentDensity(Material material);

// The suggested core section for a current and a core type.
std::string suggestCoreSection(double current, CoreType coreType);

// The short text shown after an error code.
const char *errorDescription(CalcError code);

} // namespace zolvan::calculator
