#include "calculator/report/number_pattern.h"

#include <optional>

namespace zolvan::calculator {
namespace {

struct DecimalText {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The calculator's number grammar: blanks, an optional sign, digits with at
// most one comma, blanks.
std::optional<DecimalText> readDecimal(std::string_view text) {
    const auto blanks = " \t";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    DecimalText number;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        number.negative = text[i] == '-';
        ++i;
    }
    while (i < text.size() && isDigit(text[i])) {
        number.intDigits += text[i++];
    }
    if (i < text.size() && text[i] == ',') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            number.fracDigits += text[i++];
        }
    }
    if (i != text.size() || (number.intDigits.empty() && number.fracDigits.empty())) {
        return std::nullopt;
    }
    return number;
}

// Adds one unit in the last place of a digit string; returns the carry out.
bool incrementDigits(std::string &digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

} // namespace

std::string formatTwoDecimals(std::string_view text) {
    const auto number = readDecimal(text);
    if (!number) {
        return std::string(text);
    }
    std::string intDigits = number->intDigits;
    std::string fracDigits = number->fracDigits;
    fracDigits.resize(3, '0');
    // Half away from zero: the magnitude goes up when the third decimal is 5 or more.
    const bool roundUp = fracDigits[2] >= '5';
    fracDigits.resize(2);
    if (roundUp && incrementDigits(fracDigits) && incrementDigits(intDigits)) {
        intDigits.insert(intDigits.begin(), '1');
    }
    intDigits.erase(0, intDigits.find_first_not_of('0'));
    fracDigits.erase(fracDigits.find_last_not_of('0') + 1);

    std::string out;
    if (number->negative && !(intDigits.empty() && fracDigits.empty())) {
        out += '-';
    }
    out += intDigits;
    out += ',';
    out += fracDigits;
    return out;
}

} // namespace zolvan::calculator
