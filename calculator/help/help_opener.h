// The calculator's help opener: which call of the help engine a request makes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zolvan::calculator {

// The two commands of the HTML Help engine that the calculator uses.
class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    // HH_DISPLAY_TOPIC with data 0: the file's default topic.
    virtual void displayTopic(const std::string &file) = 0;
    // HH_HELP_CONTEXT: the topic that the file's context map gives for `id`.
    virtual void helpContext(const std::string &file, std::int32_t id) = 0;
};

class CHelp {
public:
    explicit CHelp(HelpEngine &engine) : engine_(engine) {}

    // Opens `NewFile` in the file's own default window: `WindowPane` only
    // decides whether the path is trimmed and never reaches the engine.
    void Show(const std::string &NewFile, const std::string &WindowPane,
              std::optional<std::int32_t> ContextID = std::nullopt);

private:
    HelpEngine &engine_;
};

} // namespace zolvan::calculator
