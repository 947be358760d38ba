/*
 * Runs the report commands: saving a report to report.txt after asking whether to append or
 * replace, and printing one. Both read the clock once and compose their lines from the window
 * texts. Saving hands the lines to writeReport with the program folder and the Documents folder.
 * When the report lands in the user's folder, it shows the file's path, at most once per
 * ReportSaver.
 */
#include "calculator/report/win/report_commands.h"

#include "calculator/report/printed_report.h"
#include "calculator/report/report_file.h"
#include "calculator/report/win/clock_text.h"
#include "calculator/report/win/report_file_writer.h"
#include "calculator/report/win/report_printer.h"
#include "common/win/message_box.h"
#include "common/win/owner.h"
#include "common/win/wide.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace zolvan::calculator {

namespace {

// The user's Documents folder, or empty when the system cannot name it:
// then the program folder is the only place, and its failure is the one told.
std::string documentsFolder() {
    // The system allocates the returned path with the COM task allocator. KF_FLAG_CREATE asks it
    // to create the folder if it does not exist yet.
    win::CoTaskMemory<wchar_t *> path;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, path.put()))) {
        return {};
    }
    return win::narrow(path.get());
}

} // namespace

void ReportSaver::save(HWND owner, const std::function<ReportTexts()> &readTexts) {
    const int answer =
        win::messageBox(owner, "Добавить результат в файл(Да) или записать как новый(Нет)?",
                        "Запись результата в файл", win::Buttons::YesNo, win::Icon::None);
    // The texts and the clock are read only after the question is answered, so the report records
    // the window at the moment of saving.
    const ReportTexts texts = readTexts();
    const ClockText clock = readClockText();
    const ReportWritten written =
        writeReport(curDir_, documentsFolder(), composeReportFile(texts, clock.date, clock.time),
                    answer == IDYES ? WriteMode::Append : WriteMode::Replace);
    // toldUserFile_ limits the notice to the first save that lands in the user's folder for this
    // saver; later saves there stay silent.
    if (written.inUserFolder && !toldUserFile_) {
        toldUserFile_ = true;
        win::messageBox(owner, "Отчет записан в файл " + written.path, std::nullopt,
                        win::Buttons::Ok, win::Icon::Information);
    }
}

// Unlike saving, printing asks nothing and shows no message here.
void printReport(const ReportTexts &texts) {
    const ClockText clock = readClockText();
    printLines(composePrintedReport(texts, clock.date, clock.time));
}

} // namespace zolvan::calculator
