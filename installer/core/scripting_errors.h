// The errors of the scripting object that creates the destination folder,
// as words: its own codes are the form run time's error numbers, which the
// system's message table does not know.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zolvan::installer {

// The text of a run-time error code (0x800A00xx) the object raises, or
// nothing for another code.
std::optional<std::string> scriptingErrorText(std::uint32_t code);

} // namespace zolvan::installer
