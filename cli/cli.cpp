/*
 * Runs the command line: parses the options, prints a usage error or the help, then works out
 * either one design or a sweep of designs over welding currents. Each design runs through
 * calculateDesign with a RecordingHost, whose answerer decides the questions either by a fixed
 * answer or by asking on the console. writtenOf gives every active block its windings once, and
 * that single result feeds the text, JSON or CSV output, so the blocks' entries stay in the order
 * of options.blocks. The exit code follows the design's status for one design, and is kCompleted
 * for any finished sweep.
 */
#include "cli/cli.h"

#include "calculator/core/recording_host.h"
#include "cli/options.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

namespace zolvan::cli {
namespace {

using nlohmann::json;

// The same name goes into the JSON status and into the sweep's status column; a value outside the
// three cases gives an empty name.
const char *statusName(calculator::DesignStatus status) {
    switch (status) {
    case calculator::DesignStatus::Completed:
        return "Completed";
    case calculator::DesignStatus::Stopped:
        return "Stopped";
    case calculator::DesignStatus::Failed:
        return "Failed";
    }
    return "";
}

json iconName(const std::optional<calculator::MessageIcon> &icon) {
    if (!icon) {
        return nullptr;
    }
    switch (*icon) {
    case calculator::MessageIcon::Stop:
        return "stop";
    case calculator::MessageIcon::Information:
        return "information";
    case calculator::MessageIcon::None:
        return "none";
    }
    return nullptr;
}

json optionalText(const std::optional<std::string> &text) {
    return text ? json(*text) : json(nullptr);
}

// Results are keyed by each result row's name, and the error is written as its integer code.
json toJson(const calculator::DesignOutcome &outcome,
            const std::vector<calculator::HostEvent> &events) {
    json results = nullptr;
    if (outcome.result) {
        results = json::object();
        for (const calculator::ResultRow &row : calculator::kResultRows) {
            results[row.name] = row.text(*outcome.result);
        }
    }
    json focus = nullptr;
    if (outcome.focus == calculator::FocusField::OutputVoltage) {
        focus = "outputVoltage";
    } else if (outcome.focus == calculator::FocusField::CoreSection) {
        focus = "coreSection";
    }
    json list = json::array();
    for (const calculator::HostEvent &e : events) {
        // Names are picked by the kind's underlying value, so their order must follow the order of
        // HostEvent::Kind.
        static const char *const kinds[] = {"message", "question", "coreSection"};
        list.push_back({{"kind", kinds[static_cast<int>(e.kind)]},
                        {"text", e.text},
                        {"caption", optionalText(e.caption)},
                        {"icon", iconName(e.icon)},
                        {"answer", e.answer ? json(*e.answer) : json(nullptr)}});
    }
    return {{"status", statusName(outcome.status)},
            {"suggestion", optionalText(outcome.suggestedCoreSection)},
            {"results", results},
            {"focus", focus},
            {"error", outcome.error ? json(static_cast<int>(*outcome.error)) : json(nullptr)},
            {"events", list}};
}

// Each active block's figures for one design, worked out once for every
// output; none where the run did not complete.
std::vector<Written> writtenOf(const Options &options, const calculator::DesignOutcome &outcome) {
    // One empty Written for each block keeps the outputs lined up with options.blocks, which
    // designJson and the sweep columns index by position.
    if (!outcome.result) {
        return std::vector<Written>(options.blocks.size());
    }
    // The windings are copied, and every block's rate is called before any write, so each write
    // sees the windings after all blocks have rated them.
    calculator::Windings windings = outcome.result->windings;
    for (const ActiveBlock &active : options.blocks) {
        active.block->rate(windings);
    }
    std::vector<Written> written;
    for (const ActiveBlock &active : options.blocks) {
        written.push_back(active.block->write(windings));
    }
    return written;
}

// Each block under its member, null where it has nothing: where the run did
// not complete, or the windings give it nothing (no section, no turns).
json designJson(const Options &options, const std::vector<Written> &written,
                const calculator::DesignOutcome &outcome,
                const std::vector<calculator::HostEvent> &events) {
    json design = toJson(outcome, events);
    for (std::size_t i = 0; i < written.size(); ++i) {
        // written[i] belongs to options.blocks[i], as writtenOf keeps that order.
        design[options.blocks[i].kind->member] = written[i].json;
    }
    return design;
}

std::string forTerminal(std::string text) {
    // Carriage returns become line breaks, so "a\rb" prints as two lines.
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

std::string describeEvent(const calculator::HostEvent &e) {
    switch (e.kind) {
    case calculator::HostEvent::Kind::Message:
        return e.caption.value_or("ZOLVAN") + ": " + forTerminal(e.text);
    case calculator::HostEvent::Kind::Question:
        return e.caption.value_or("ZOLVAN") + ": " + forTerminal(e.text) + " -> " +
               (*e.answer ? "OK" : "Отмена");
    case calculator::HostEvent::Kind::CoreSection:
        return "Сечение сердечника трансф-тора (см2): " + e.text;
    }
    return {};
}

int exitCodeOf(calculator::DesignStatus status) {
    switch (status) {
    case calculator::DesignStatus::Completed:
        return kCompleted;
    case calculator::DesignStatus::Stopped:
        return kStopped;
    case calculator::DesignStatus::Failed:
        return kFailed;
    }
    return kFailed;
}

// The answers setting is captured by value but the console by reference, so the console must
// outlive the host. A fixed Yes or No answers every question; Ask prompts only when allowed and a
// console ask exists, a missing reply counts as Отмена, and with no way to ask the answer is
// false.
calculator::RecordingHost::Answerer answerer(Answers answers, Console &console, bool mayAsk) {
    return [answers, &console, mayAsk](const std::string &text,
                                       const std::optional<std::string> &caption) {
        if (answers != Answers::Ask) {
            return answers == Answers::Yes;
        }
        if (mayAsk && console.ask) {
            const std::string prompt =
                caption.value_or("ZOLVAN") + ": " + forTerminal(text) + " [OK/Отмена] ";
            return console.ask(prompt).value_or(false);
        }
        return false;
    };
}

int runOne(const Options &options, Console &console) {
    // In JSON mode asking is not allowed, so prompts never mix with the JSON on the output.
    calculator::RecordingHost host(answerer(options.answers, console, !options.json));
    if (!options.json) {
        host.onEvent([&](const calculator::HostEvent &e) {
            // A question already shown as a prompt on the terminal is not echoed a second time.
            const bool askedOnTerminal = options.answers == Answers::Ask && console.ask;
            if (e.kind != calculator::HostEvent::Kind::Question || !askedOnTerminal) {
                console.out << describeEvent(e) << '\n';
            }
        });
    }
    const calculator::DesignOutcome outcome = calculator::calculateDesign(options.input, host);
    const std::vector<Written> written = writtenOf(options, outcome);
    if (options.json) {
        console.out << designJson(options, written, outcome, host.events()).dump(2) << '\n';
    } else if (outcome.result) {
        for (const calculator::ResultRow &row : calculator::kResultRows) {
            console.out << row.label << ": " << row.text(*outcome.result) << '\n';
        }
        for (const Written &block : written) {
            console.out << block.text;
        }
    }
    return exitCodeOf(outcome.status);
}

std::string csvField(const std::string &text) {
    // Fields are quoted only when they hold a comma, a quote or a line break; an inner quote is
    // doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

int runSweep(const Options &options, Console &console) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header = {"current", "status", "error"};
    for (const calculator::ResultRow &row : calculator::kResultRows) {
        header.emplace_back(row.name);
    }
    for (const ActiveBlock &active : options.blocks) {
        const std::vector<std::string> &columns = active.kind->columns;
        header.insert(header.end(), columns.begin(), columns.end());
    }
    json all = json::array();
    // Each current replaces the maximum welding current as text, so 120 becomes "120", and each
    // design gets a new host.
    for (long long current : options.sweep->currents()) {
        calculator::DesignInput input = options.input;
        input.maxWeldCurrent = std::to_string(current);
        // Sweeps never prompt, so under Ask every question is answered false.
        calculator::RecordingHost host(answerer(options.answers, console, false));
        const calculator::DesignOutcome outcome = calculator::calculateDesign(input, host);
        const std::vector<Written> written = writtenOf(options, outcome);
        if (options.json) {
            json row = designJson(options, written, outcome, host.events());
            // The current is added to each design's JSON so the entries of the array can be told
            // apart.
            row["current"] = input.maxWeldCurrent;
            all.push_back(std::move(row));
            continue;
        }
        std::vector<std::string> row = {
            input.maxWeldCurrent, statusName(outcome.status),
            outcome.error ? std::to_string(static_cast<int>(*outcome.error)) : ""};
        for (const calculator::ResultRow &result : calculator::kResultRows) {
            row.push_back(outcome.result ? result.text(*outcome.result) : "");
        }
        // Empty fields under the columns of a block with nothing to write.
        for (std::size_t i = 0; i < written.size(); ++i) {
            const std::vector<std::string> &fields = written[i].fields;
            row.insert(row.end(), fields.begin(), fields.end());
            // The padding fills a block's columns with empty fields: with three columns and no
            // fields, three empty strings are added.
            row.resize(row.size() + options.blocks[i].kind->columns.size() - fields.size());
        }
        rows.push_back(std::move(row));
    }
    if (options.json) {
        console.out << all.dump(2) << '\n';
        // The sweep succeeds as a whole even where single designs stopped or failed; their
        // statuses are in the rows.
        return kCompleted;
    }
    // The header goes first so the column widths and the CSV include it.
    rows.insert(rows.begin(), header);
    if (options.csv) {
        for (const auto &row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                console.out << (i ? "," : "") << csvField(row[i]);
            }
            // CSV lines end with a carriage return and line feed.
            console.out << "\r\n";
        }
        return kCompleted;
    }
    // Widths are sized from the header, as every row has one field for each header column.
    std::vector<std::size_t> widths(header.size());
    for (const auto &row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    for (const auto &row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Columns are right-aligned and two spaces apart: with a width of 5, "120" prints as "
            // 120".
            line += (i ? "  " : "") + std::string(widths[i] - row[i].size(), ' ') + row[i];
        }
        console.out << line << '\n';
    }
    return kCompleted;
}

} // namespace

int run(const std::vector<std::string> &args, Console &console) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError &error) {
        // Usage errors go to the error stream with a pointer to --help, and the exit code is
        // kUsage.
        console.err << "zolvan-cli: " << error.what()
                    << "\n(zolvan-cli --help lists the options)\n";
        return kUsage;
    }
    if (options.help) {
        console.out << usageText();
        return kCompleted;
    }
    // A sweep runs only when one was given; otherwise a single design runs.
    return options.sweep ? runSweep(options, console) : runOne(options, console);
}

} // namespace zolvan::cli
