// Writing reports to "report.txt" so that a failed write keeps the file's
// earlier content, in the program folder or, where the user may not write
// there, in the user's Documents.
#pragma once

#include <string>
#include <vector>

namespace zolvan::calculator {

enum class WriteMode { Append, Replace };

inline constexpr const char *kReportFileName = "report.txt";
inline constexpr const char *kUserReportFolder = "ZOLVAN";

struct ReportWritten {
    std::string path;  // where the report went
    bool inUserFolder; // in <documents>\ZOLVAN, not the program folder
};

// Writes `lines` (UTF-8) as Windows-1251 with CR LF to "report.txt" in
// `programFolder`. Append adds after the last byte (the file is created when
// missing); Replace writes a temporary file beside it and moves it over the
// old one. Where the system refuses to open or make a file there (a standard user
// under Program Files, a write-protected medium), writes
// `documentsFolder`\ZOLVAN\report.txt instead, making the folder when
// missing; an empty `documentsFolder` leaves only the program folder.
// Throws win::Failure naming the file and the system's reason when the
// report could not be written; the file then keeps its earlier content.
ReportWritten writeReport(const std::string &programFolder, const std::string &documentsFolder,
                          const std::vector<std::string> &lines, WriteMode mode);

} // namespace zolvan::calculator
