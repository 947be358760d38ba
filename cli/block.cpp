/*
 * Reads option values from the command line and checks them, turning every problem into a
 * UsageError whose text the user sees. Given keeps one string for each option name. The number
 * readers parse the string with calculator::textToDouble, change its CalcFailure into a usage
 * message, and then test the value against a TypedFigure's accepts. rangeText words that figure's
 * range for the message. millimetrePair splits "AxB" at the first separator it finds and checks
 * each half against its own figure.
 */
#include "cli/block.h"

#include "calculator/core/number_text.h"

namespace zolvan::cli {

std::optional<std::string> Given::value(const std::string &name) const {
    const auto it = values_.find(name);
    // Returns a copy of the stored text.
    return it == values_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<double> Given::number(const OptionSpec &option) const {
    // The value is looked up only by the option's first name.
    const std::string &name = option.names.front();
    const std::optional<std::string> text = value(name);
    if (!text) {
        return std::nullopt;
    }
    // Only options that carry a NumberRule may be read here; the optional is dereferenced without
    // a check.
    const NumberRule &rule = *option.number;
    // Parsing comes before the range check, so "abc" is reported as not a number and not as out of
    // range.
    const double value = cli::number(name, *text, *text,
                                     std::string("a number (decimal comma: ") + rule.example + ")");
    if (!rule.figure->accepts(value)) {
        throw UsageError(name + ": " + *text + " is out of range (" + rangeText(*rule.figure) +
                         rule.unit + ")");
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
    // Each separator closes a part and the tail is pushed last. "76,,66" gives "76", "" and "66";
    // an empty text gives one empty part.
    for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos; begin = at + 1) {
        parts.push_back(text.substr(begin, at - begin));
    }
    parts.push_back(text.substr(begin));
    return parts;
}

std::string rangeText(const calculator::TypedFigure &figure) {
    const std::string least = calculator::numberToText(figure.least);
    // kNoGreatest marks a row with no upper bound, and then no greatest is written.
    const bool bounded = figure.greatest != calculator::kNoGreatest;
    const std::string greatest = bounded ? calculator::numberToText(figure.greatest) : "";
    if (figure.aboveLeast) {
        // aboveLeast means the least value itself is excluded: "more than 0, at most 1000".
        return "more than " + least + (bounded ? ", at most " + greatest : "");
    }
    // "5 to 100" when bounded, "at least 5" when not.
    return bounded ? least + " to " + greatest : "at least " + least;
}

double millimetres(const std::string &option, const std::string &text, const std::string &whole,
                   const calculator::TypedFigure &figure) {
    const double value = number(option, text, whole, "a size in millimetres (decimal comma: 60,5)");
    if (!figure.accepts(value)) {
        throw UsageError(option + ": " + whole + " mm is out of range (" + rangeText(figure) +
                         " mm)");
    }
    return value;
}

std::pair<double, double> millimetrePair(const std::string &option, const std::string &text,
                                         const std::string &form,
                                         const calculator::TypedFigure &first,
                                         const calculator::TypedFigure &second) {
    // The separators are tried in order and the first one found splits the text. "×" takes more
    // than one byte in UTF-8, so the right half starts at separator.size() past it. "60,5X40" has
    // no "x", so "X" splits it into "60,5" and "40".
    for (const std::string separator : {"x", "X", "×"}) {
        const auto at = text.find(separator);
        if (at != std::string::npos) {
            // Each half is checked against its own figure, and both errors show the whole typed
            // value.
            return {millimetres(option, text.substr(0, at), text, first),
                    millimetres(option, text.substr(at + separator.size()), text, second)};
        }
    }
    // The text holds none of the three separators.
    throw UsageError(option + ": \"" + text + "\" is not " + form);
}

} // namespace zolvan::cli
