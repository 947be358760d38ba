#include "cli/block.h"

#include "calculator/core/number_text.h"

namespace zolvan::cli {

std::optional<std::string> Given::value(const std::string &name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<double> Given::number(const OptionSpec &option) const {
    const std::string &name = option.names.front();
    const std::optional<std::string> text = value(name);
    if (!text) {
        return std::nullopt;
    }
    const NumberRule &rule = *option.number;
    const double value = cli::number(name, *text, *text,
                                     std::string("a number (decimal comma: ") + rule.example + ")");
    if (!rule.figure->accepts(value)) {
        throw UsageError(name + ": " + *text + " is out of range (" +
                         calculator::numberToText(rule.figure->least) + " to " +
                         calculator::numberToText(rule.figure->greatest) + rule.unit + ")");
    }
    return value;
}

double number(const std::string &option, const std::string &text, const std::string &shown,
              const std::string &expected) {
    try {
        return calculator::textToDouble(text);
    } catch (const calculator::CalcFailure &) {
        throw UsageError(option + ": \"" + shown + "\" is not " + expected);
    }
}

std::vector<std::string> split(const std::string &text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos; begin = at + 1) {
        parts.push_back(text.substr(begin, at - begin));
    }
    parts.push_back(text.substr(begin));
    return parts;
}

} // namespace zolvan::cli
