// A choice of the user's, or a folder, that a setup program will not act
// on, with the reason in the user's words: the installer's step shows it and
// stays, so that the user can choose otherwise.
#pragma once

#include <stdexcept>
#include <string>

namespace zolvan::setup {

class Refusal : public std::runtime_error {
public:
    // `text` is what the user is told; `reason` only the why, for a text of
    // another place to say it in ("ее может изменить ...").
    explicit Refusal(const std::string &text, std::string reason = {})
        : std::runtime_error(text), reason_(reason.empty() ? text : std::move(reason)) {}

    const std::string &reason() const { return reason_; }

private:
    std::string reason_;
};

} // namespace zolvan::setup
