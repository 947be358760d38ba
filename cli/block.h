// A block of zolvan-cli's output: the options that switch it on, the
// figures it works out once for each design, and how it writes them in the
// text, the JSON and a sweep's columns.
#pragma once

#include "calculator/core/calculation.h"
#include "calculator/core/typed_figures.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zolvan::cli {

// A bad command line; its text is meant for the user.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number a row of typed figures decides, as a usage error says it.
struct NumberRule {
    const calculator::TypedFigure *figure;
    const char *unit;    // after the range: " A/mm2"
    const char *example; // with its decimal comma: "2,5"
};

// An option as --help lists it and the command line takes it.
struct OptionSpec {
    std::vector<std::string> names; // --help names them together: "--yes | --no"
    const char *value = nullptr;    // what --help calls its value; none for a flag
    std::vector<const char *> help; // the lines beside and under its names
    // The words the value must be one of, checked as it is read, and what
    // they name: "material".
    std::vector<const char *> choices = {};
    const char *choiceOf = "";
    std::optional<NumberRule> number = std::nullopt;
};

// What the command line gave: the last value of each option named, "" for
// a flag.
class Given {
public:
    void set(const std::string &name, std::string value) { values_[name] = std::move(value); }
    bool has(const std::string &name) const { return values_.count(name) != 0; }
    std::optional<std::string> value(const std::string &name) const;
    // The option's number by its rule; nothing where it is not given.
    std::optional<double> number(const OptionSpec &option) const;

private:
    std::map<std::string, std::string> values_;
};

// A number with a decimal comma, as every number on this command line;
// `shown` is what the user typed, `expected` what it should have been.
double number(const std::string &option, const std::string &text, const std::string &shown,
              const std::string &expected);

// The parts of a list such as 76,70,66; an empty one where two separators meet.
std::vector<std::string> split(const std::string &text, char separator);

// A row's range as a usage error says it: "5 to 100", "more than 0, at most 1000".
std::string rangeText(const calculator::TypedFigure &figure);

// A size in millimetres within its row's range; `whole` is the option's
// value as typed.
double millimetres(const std::string &option, const std::string &text, const std::string &whole,
                   const calculator::TypedFigure &figure);

// AxB in millimetres (60x60, 60,5X40, 60×40), each within its row's range;
// `form` says what the value should have been: "WIDTHxHEIGHT in millimetres (60x60)".
std::pair<double, double> millimetrePair(const std::string &option, const std::string &text,
                                         const std::string &form,
                                         const calculator::TypedFigure &first,
                                         const calculator::TypedFigure &second);

// One design's figures of a block as each output writes them; nothing in
// any of them where the design gives the block none.
struct Written {
    std::string text;                // lines in Russian
    nlohmann::json json;             // its member
    std::vector<std::string> fields; // under its columns
};

// A block as the command line set it.
class Block {
public:
    virtual ~Block() = default;
    // What every block works from, changed by one that rates the windings.
    virtual void rate(calculator::Windings &) const {}
    virtual Written write(const calculator::Windings &windings) const = 0;
};

struct BlockKind {
    const char *member;               // in each design's JSON
    std::vector<OptionSpec> options;  // in the order --help lists them
    std::vector<std::string> columns; // a sweep's; none: a table for each design
    // The block the options set; nothing where they leave it off.
    std::unique_ptr<Block> (*read)(const Given &given, const calculator::DesignInput &design);
};

} // namespace zolvan::cli
