#include "calculator/help/help_opener.h"

namespace zolvan::calculator {

namespace {

// Only the blank (U+0020) is removed; a tab or line break stays in the path.
std::string trimSpaces(const std::string &text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void CHelp::Show(const std::string &NewFile, const std::string &WindowPane,
                 std::optional<std::int32_t> ContextID) {
    const std::string file = WindowPane.empty() ? NewFile : trimSpaces(NewFile);
    if (ContextID) {
        engine_.helpContext(file, *ContextID);
    } else {
        engine_.displayTopic(file);
    }
}

} // namespace zolvan::calculator
