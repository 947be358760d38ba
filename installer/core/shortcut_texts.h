// The shortcut calls' texts as the shortcut library takes them, in the ANSI
// code page, all converted before the first call is made.
#pragma once

#include "setup/install_layout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvan::installer {

// The text's bytes in the ANSI code page, or nothing when a character has no
// exact place there.
using AnsiEncoder = std::function<std::optional<std::string>(std::string_view utf8)>;

struct AnsiShortcutCall {
    std::string folder;
    std::string name;
    std::string target;
    std::string arguments;
    bool operator==(const AnsiShortcutCall &) const = default;
};

// A folder the code page cannot hold is a place the library cannot reach:
// its call is left out, as the calls' results are not looked at anyway. A
// name, target or arguments it cannot hold would make a shortcut to another
// program, so then no call is made at all: throws Refusal saying why.
std::vector<AnsiShortcutCall> ansiShortcutCalls(const std::vector<setup::ShortcutCall> &calls,
                                                const AnsiEncoder &encode);

} // namespace zolvan::installer
