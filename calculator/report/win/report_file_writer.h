// Writing reports to a file so that a failed write keeps the file's earlier
// content.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zolvan::win {

enum class WriteMode { Append, Replace };

// Writes `lines` (UTF-8) as Windows-1251 with CR LF to `path` (UTF-8).
// Append adds after the last byte (the file is created when missing);
// Replace writes a temporary file beside it and moves it over the old one.
// Returns the user's error text (the file and the system's reason) on failure.
std::optional<std::string> writeReportFile(const std::string &path,
                                           const std::vector<std::string> &lines, WriteMode mode);

} // namespace zolvan::win
