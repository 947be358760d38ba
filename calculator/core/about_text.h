// What the About box says: its description and the two addresses it shows.
#pragma once

#include <string>

namespace zolvan::calculator {

// Short enough for the label's place in the box.
inline constexpr const char *kAboutEmail = "zv@example.org";
inline constexpr const char *kAboutSite = "example.org";

// The description under the picture. Its two line breaks are single CRs, as
// the label shows them.
std::string aboutDescription();

} // namespace zolvan::calculator
