// The CLI's tests run it in memory: its output, errors and the questions it
// asked on a "terminal".
#pragma once

#include "cli/cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zolvan::cli {

struct CliRun {
    int exit;
    std::string out;
    std::string err;
    std::vector<std::string> prompts;
};

inline CliRun runCli(std::vector<std::string> args,
                     std::optional<bool> terminalAnswer = std::nullopt) {
    std::ostringstream out, err;
    CliRun run{};
    Console console{out, err, nullptr};
    if (terminalAnswer) {
        console.ask = [&](const std::string &prompt) {
            run.prompts.push_back(prompt);
            return terminalAnswer;
        };
    }
    run.exit = cli::run(args, console);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The JSON of a run that must complete.
inline nlohmann::json jsonOf(std::vector<std::string> args) {
    args.push_back("--json");
    const CliRun r = runCli(args);
    EXPECT_EQ(r.exit, kCompleted) << testing::PrintToString(args) << r.err;
    return nlohmann::json::parse(r.out);
}

// `args` after "--current 160" end in a usage error that says `message`,
// and nothing is written to the output.
inline void expectUsageError(const std::vector<std::string> &args, const std::string &message) {
    std::vector<std::string> all = {"--current", "160"};
    all.insert(all.end(), args.begin(), args.end());
    const CliRun r = runCli(all);
    EXPECT_EQ(r.exit, kUsage) << testing::PrintToString(all);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

} // namespace zolvan::cli
