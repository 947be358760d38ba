/*
 * Runs the transformer design as a fixed sequence of numbered steps and reaches the user only
 * through CalcHost: messages, OK/Cancel questions, and putting a suggested core section into its
 * box. calculateDesign wraps runSteps, and both work on one DesignOutcome. A refusal or a Cancel
 * returns that outcome as Stopped. A CalcFailure from a conversion or from checked arithmetic is
 * caught in calculateDesign and becomes a Failed outcome with an error message. The order of the
 * steps fixes the order of the host calls.
 */
#include "calculator/core/calculation.h"

#include <stdexcept>

namespace zolvan::calculator {
namespace {

const std::string kInputError = "Ошибка ввода!";

// Compares texts only: "" and "0" are missing, while "00" or "0,0" pass here and are judged later
// as numbers.
bool isMissing(const std::string &text) {
    return text.empty() || text == "0";
}

// The steps up to the result; a CalcFailure leaves through the caller.
DesignOutcome runSteps(const DesignInput &in, CalcHost &host, DesignOutcome &out) {
    // Marks the shared outcome Stopped, with an optional focus, and returns a copy of it, so each
    // refusal is a single return.
    const auto stop = [&out](FocusField focus = FocusField::None) {
        out.status = DesignStatus::Stopped;
        out.focus = focus;
        return out;
    };

    // 1. Required fields, compared as texts.
    if (isMissing(in.mainsVoltage) || isMissing(in.outputVoltage) || isMissing(in.maxWeldCurrent) ||
        isMissing(in.maxInduction)) {
        host.showMessage("Не все поля заполнены!", kInputError, MessageIcon::Stop);
        return stop();
    }

    // 2.
    std::int16_t u1 = textToInt16(in.mainsVoltage);
    std::int16_t u2 = textToInt16(in.outputVoltage);
    if (u2 >= u1 && !host.askContinue("Выходное напряжение больше или равно входному! Продолжить?",
                                      kInputError)) {
        return stop();
    }

    // 3.
    if (textToDouble(in.maxInduction) >= 1.9) {
        // Induction of 1,9 or more is refused before the current is parsed, so a current that is
        // not a number is not reported in that case.
        host.showMessage("Значение Макс. индукции завышено! Исправте значение", kInputError,
                         MessageIcon::Stop);
        return stop();
    }

    // 4.
    const std::int16_t current = textToInt16(in.maxWeldCurrent);
    // The current is rounded to int16 when it is read; anything below 25, negatives included, asks
    // before going on.
    if (current < 25 && !host.askContinue("Ток сварки слишком мал! Продолжить?", kInputError)) {
        return stop();
    }

    // 5.
    const float induction = textToSingle(in.maxInduction);

    // 6. The suggestion uses the rounded current.
    const CoreType coreType = coreTypeOf(in.coreType.index);
    std::string coreText = in.coreSection;
    if (isMissing(coreText)) {
        coreText = suggestCoreSection(current, coreType);
        host.showCoreSection(coreText);
        out.suggestedCoreSection = coreText;
    }

    // 7.
    const float coreSection = textToSingle(coreText);
    // The suggestion itself can fall under 10: 25 A on a toroid gives 9,45 and is refused.
    if (coreSection < 10.0f) {
        host.showMessage("Сечение сердечника слишком мало! Введите другое значение или оставте "
                         "поле пустым,\rпрограмма сама подставит нужное значение.",
                         kInputError, MessageIcon::Stop);
        return stop();
    }

    // 8. Both answers stop here.
    u1 = textToInt16(in.mainsVoltage);
    u2 = textToInt16(in.outputVoltage);
    if (u2 < 48) {
        const bool ok = host.askContinue("Выходное напряжение мало! Продолжить?", kInputError);
        // OK moves the focus to the output voltage box and Cancel leaves none; with either answer
        // no result is made.
        return stop(ok ? FocusField::OutputVoltage : FocusField::None);
    }

    // 9. Volts per turn, in double and rounded once to single.
    const float voltsPerTurn = roundToSingle(
        checkedMultiply(checkedMultiply(checkedMultiply(induction, 0.023088), coreSection), 0.95));

    DesignResult r;
    // 10.
    r.primaryTurns = roundToInt16(checkedDivide(u1, voltsPerTurn));
    // Turns are volts divided by volts per turn, rounded to int16. With the defaults at 160 A
    // there are about 2,6372 V per turn, so 220 V gives 83 turns and 65 V gives 25. A quotient
    // beyond the int16 range throws Overflow.
    r.secondaryTurns = roundToInt16(checkedDivide(u2, voltsPerTurn));
    // 11.
    const std::int16_t currentTimesTurns = checkedInt16(std::int32_t{current} * r.secondaryTurns);
    // 12.
    r.primaryMaxCurrent = roundToSingle(checkedDivide(currentTimesTurns, r.primaryTurns));
    // 13.
    r.overallPower = checkedInt16(std::int32_t{current} * u2);
    // 14. A rod core needs 1.4 times the toroid's power.
    const std::int16_t toroidPower = checkedInt16(std::int32_t{current} * 25);
    // Steps 11, 13 and 14 multiply in 32 bits and then check against int16. At 160 A a toroid
    // needs 4000 and a rod 5600, while 400 A at 100 V gives 40000 and throws Overflow.
    r.requiredPower = coreType == CoreType::Toroid
                          ? toroidPower
                          : roundToInt16(checkedMultiply(toroidPower, 1.4));
    // 15.
    if (r.requiredPower > r.overallPower &&
        !host.askContinue("Сечение трансформатора меньше требуемого. Продолжить?", "Внимание!")) {
        return stop();
    }
    // 16., 17.
    const Material primaryMaterial = materialOf(in.primaryMaterial.index);
    const Material secondaryMaterial = materialOf(in.secondaryMaterial.index);
    r.primaryWireSection =
        roundToInt16(checkedDivide(r.primaryMaxCurrent, currentDensity(primaryMaterial)));
    r.secondaryWireSection =
        roundToInt16(checkedDivide(current, currentDensity(secondaryMaterial)));

    r.windings = {
        .primaryTurns = r.primaryTurns,
        .secondaryTurns = r.secondaryTurns,
        .primaryCurrent = r.primaryMaxCurrent,
        .secondaryCurrent = static_cast<double>(current),
        .primaryMaterial = primaryMaterial,
        .secondaryMaterial = secondaryMaterial,
        .coreType = coreType,
        .coreSection = coreSection,
        .overallPower = static_cast<double>(r.overallPower),
        .mainsVoltage = static_cast<double>(u1),
        .outputVoltage = static_cast<double>(u2),
        .rating = {},
    };

    // 18.
    out.status = DesignStatus::Completed;
    out.result = r;
    return out;
}

} // namespace

std::int16_t currentDensity(Material material) {
    return material == Material::Copper ? 8 : 5;
}

const char *errorDescription(CalcError code) {
    switch (code) {
    case CalcError::Overflow:
        return "Переполнение";
    case CalcError::DivisionByZero:
        return "Деление на ноль";
    case CalcError::TypeMismatch:
        return "Несоответствие типа";
    }
    return "";
}

std::string suggestCoreSection(double current, CoreType coreType) {
    double value = checkedMultiply(current, 0.378);
    if (coreType != CoreType::Toroid) {
        value = checkedMultiply(value, 1.4);
    }
    return numberToText(value);
}

// out is declared outside the try, so fields set before a throw, such as the suggested core
// section, survive into the Failed outcome; only the result is dropped.
DesignOutcome calculateDesign(const DesignInput &input, CalcHost &host) {
    DesignOutcome out;
    try {
        return runSteps(input, host, out);
    } catch (const CalcFailure &failure) {
        const CalcError code = failure.code();
        out.status = DesignStatus::Failed;
        out.result.reset();
        out.focus = FocusField::None;
        out.error = code;
        host.showMessage("Произошла ошибка: " + std::to_string(static_cast<int>(code)) + "-" +
                             errorDescription(code),
                         std::nullopt, MessageIcon::Information);
        // Only an overflow adds the second message and moves the focus to the core section,
        // whichever input overflowed.
        if (code == CalcError::Overflow) {
            host.showMessage("Введенное значение слишком мало!", std::nullopt, MessageIcon::None);
            out.focus = FocusField::CoreSection;
        }
        return out;
    }
}

// Searches the seven rows in order and matches both the member's type and its pointer; a field
// with no row throws logic_error.
const ResultRow &resultRow(ResultField field) {
    for (const ResultRow &row : kResultRows) {
        if (row.field == field) {
            return row;
        }
    }
    throw std::logic_error("a field of DesignResult without a result row");
}

} // namespace zolvan::calculator
