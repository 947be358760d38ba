#include "cli/cli.h"

#include "calculator/core/recording_host.h"
#include "cli/choke_output.h"
#include "cli/core_output.h"
#include "cli/duty_output.h"
#include "cli/options.h"
#include "cli/tap_output.h"
#include "cli/window_output.h"
#include "cli/wire_output.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

namespace zolvan::cli {
namespace {

using nlohmann::json;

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

// What the options add to one design, worked out once for every output;
// each is set only with its option and only where there are windings.
struct Additions {
    std::optional<WindingWires> wires;
    std::optional<calculator::WindowCheck> window;
    std::optional<calculator::DutyFigures> duty;
    std::optional<calculator::CoreLimit> core;
    std::optional<std::vector<calculator::TapRow>> taps;
    std::optional<calculator::ChokeTable> choke;
};

Additions additionsOf(const Options &options, const calculator::DesignOutcome &outcome) {
    Additions additions;
    if (!outcome.result) {
        return additions;
    }
    calculator::Windings windings = outcome.result->windings;
    if (options.duty) {
        windings.rating = *options.duty;
    }
    if (options.wire) {
        additions.wires = chooseWires(windings, *options.wire);
    }
    if (options.window) {
        additions.window =
            calculator::checkWindow(windings, options.window->shape, options.window->fillLimit);
    }
    if (options.duty) {
        additions.duty = calculator::dutyFigures(windings);
    }
    if (options.coreLimit) {
        additions.core = calculator::coreLimit(windings, additions.window);
    }
    if (options.taps) {
        additions.taps = tapTable(windings, *options.taps);
    }
    if (options.choke) {
        additions.choke = chokeTable(windings, *options.choke);
    }
    return additions;
}

// Each block only with its options; null when the run did not complete, and
// all but the wire's also where the windings give them nothing (no section, no turns).
json designJson(const Options &options, const Additions &additions,
                const calculator::DesignOutcome &outcome,
                const std::vector<calculator::HostEvent> &events) {
    json design = toJson(outcome, events);
    if (options.wire) {
        design["wire"] = additions.wires ? wireJson(*additions.wires) : json(nullptr);
    }
    if (options.window) {
        design["window"] = windowJson(additions.window);
    }
    if (options.duty) {
        design["duty"] = dutyJson(additions.duty);
    }
    if (options.coreLimit) {
        design["core"] = coreJson(additions.core);
    }
    if (options.taps) {
        design["taps"] = tapJson(additions.taps);
    }
    if (options.choke) {
        design["choke"] = chokeJson(additions.choke);
    }
    return design;
}

std::string forTerminal(std::string text) {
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
    calculator::RecordingHost host(answerer(options.answers, console, !options.json));
    if (!options.json) {
        host.onEvent([&](const calculator::HostEvent &e) {
            const bool askedOnTerminal = options.answers == Answers::Ask && console.ask;
            if (e.kind != calculator::HostEvent::Kind::Question || !askedOnTerminal) {
                console.out << describeEvent(e) << '\n';
            }
        });
    }
    const calculator::DesignOutcome outcome = calculator::calculateDesign(options.input, host);
    const Additions additions = additionsOf(options, outcome);
    if (options.json) {
        console.out << designJson(options, additions, outcome, host.events()).dump(2) << '\n';
    } else if (outcome.result) {
        for (const calculator::ResultRow &row : calculator::kResultRows) {
            console.out << row.label << ": " << row.text(*outcome.result) << '\n';
        }
        if (additions.wires) {
            console.out << wireText(*additions.wires, *options.wire);
        }
        if (additions.window) {
            console.out << windowText(*additions.window, *options.window);
        }
        if (additions.duty) {
            console.out << dutyText(*additions.duty);
        }
        if (additions.taps) {
            console.out << tapText(*additions.taps, *options.taps);
        }
        if (additions.choke) {
            console.out << chokeText(*additions.choke);
        }
        if (additions.core) {
            console.out << calculator::coreLimitText(*additions.core) << '\n';
        }
    }
    return exitCodeOf(outcome.status);
}

std::string csvField(const std::string &text) {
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
    if (options.wire) {
        const std::vector<std::string> columns = wireColumns();
        header.insert(header.end(), columns.begin(), columns.end());
    }
    if (options.window) {
        const std::vector<std::string> columns = windowColumns();
        header.insert(header.end(), columns.begin(), columns.end());
    }
    if (options.duty) {
        const std::vector<std::string> columns = dutyColumns();
        header.insert(header.end(), columns.begin(), columns.end());
    }
    if (options.coreLimit) {
        const std::vector<std::string> columns = coreColumns();
        header.insert(header.end(), columns.begin(), columns.end());
    }
    json all = json::array();
    for (long long current : options.sweep->currents()) {
        calculator::DesignInput input = options.input;
        input.maxWeldCurrent = std::to_string(current);
        calculator::RecordingHost host(answerer(options.answers, console, false));
        const calculator::DesignOutcome outcome = calculator::calculateDesign(input, host);
        const Additions additions = additionsOf(options, outcome);
        if (options.json) {
            json row = designJson(options, additions, outcome, host.events());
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
        if (options.wire) {
            const std::vector<std::string> fields = wireFields(additions.wires);
            row.insert(row.end(), fields.begin(), fields.end());
        }
        if (options.window) {
            const std::vector<std::string> fields = windowFields(additions.window);
            row.insert(row.end(), fields.begin(), fields.end());
        }
        if (options.duty) {
            const std::vector<std::string> fields = dutyFields(additions.duty);
            row.insert(row.end(), fields.begin(), fields.end());
        }
        if (options.coreLimit) {
            const std::vector<std::string> fields = coreFields(additions.core);
            row.insert(row.end(), fields.begin(), fields.end());
        }
        rows.push_back(std::move(row));
    }
    if (options.json) {
        console.out << all.dump(2) << '\n';
        return kCompleted;
    }
    rows.insert(rows.begin(), header);
    if (options.csv) {
        for (const auto &row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                console.out << (i ? "," : "") << csvField(row[i]);
            }
            console.out << "\r\n";
        }
        return kCompleted;
    }
    std::vector<std::size_t> widths(header.size());
    for (const auto &row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    for (const auto &row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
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
        console.err << "zolvan-cli: " << error.what()
                    << "\n(zolvan-cli --help lists the options)\n";
        return kUsage;
    }
    if (options.help) {
        console.out << kUsageText;
        return kCompleted;
    }
    return options.sweep ? runSweep(options, console) : runOne(options, console);
}

} // namespace zolvan::cli
