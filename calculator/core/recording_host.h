// A CalcHost that answers from a list and records what it was asked; used by
// the tests and by zolvan-cli.
#pragma once

#include "calculator/core/calculation.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zolvan::calculator {

struct HostEvent {
    enum class Kind { Message, Question, CoreSection };
    Kind kind;
    std::string text;
    std::optional<std::string> caption;
    std::optional<MessageIcon> icon; // messages only
    std::optional<bool> answer;      // questions only

    bool operator==(const HostEvent &) const = default;
};

class RecordingHost : public CalcHost {
public:
    // Answers a question; the default answers OK.
    using Answerer =
        std::function<bool(const std::string &text, const std::optional<std::string> &caption)>;
    explicit RecordingHost(Answerer answer = nullptr) : answer_(std::move(answer)) {}

    void showMessage(const std::string &text, const std::optional<std::string> &caption,
                     MessageIcon icon) override {
        events_.push_back({HostEvent::Kind::Message, text, caption, icon, std::nullopt});
        if (onEvent_) {
            onEvent_(events_.back());
        }
    }
    bool askContinue(const std::string &text, const std::optional<std::string> &caption) override {
        const bool ok = answer_ ? answer_(text, caption) : true;
        events_.push_back({HostEvent::Kind::Question, text, caption, std::nullopt, ok});
        if (onEvent_) {
            onEvent_(events_.back());
        }
        return ok;
    }
    void showCoreSection(const std::string &text) override {
        events_.push_back(
            {HostEvent::Kind::CoreSection, text, std::nullopt, std::nullopt, std::nullopt});
        if (onEvent_) {
            onEvent_(events_.back());
        }
    }

    // Called after each event is recorded, so a caller can show it at once.
    void onEvent(std::function<void(const HostEvent &)> callback) {
        onEvent_ = std::move(callback);
    }
    const std::vector<HostEvent> &events() const { return events_; }

private:
    Answerer answer_;
    std::function<void(const HostEvent &)> onEvent_;
    std::vector<HostEvent> events_;
};

} // namespace zolvan::calculator
