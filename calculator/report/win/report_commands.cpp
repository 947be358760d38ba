#include "calculator/report/win/report_commands.h"

#include "calculator/report/printed_report.h"
#include "calculator/report/report_file.h"
#include "calculator/report/win/clock_text.h"
#include "calculator/report/win/report_file_writer.h"
#include "calculator/report/win/report_printer.h"
#include "win/message_box.h"

namespace zolvan::win {

void saveReport(HWND owner, const std::string &curDir,
                const std::function<ReportTexts()> &readTexts) {
    const int answer =
        messageBox(owner, "Добавить результат в файл(Да) или записать как новый(Нет)?",
                   "Запись результата в файл", Buttons::YesNo, Icon::None);
    const ReportTexts texts = readTexts();
    const ClockText clock = readClockText();
    const auto error =
        writeReportFile(curDir + "\\report.txt", composeReportFile(texts, clock.date, clock.time),
                        answer == IDYES ? WriteMode::Append : WriteMode::Replace);
    if (error) {
        messageBox(owner, *error, std::nullopt, Buttons::Ok, Icon::Stop);
    }
}

void printReport(HWND owner, const ReportTexts &texts) {
    const ClockText clock = readClockText();
    const auto error = printLines(composePrintedReport(texts, clock.date, clock.time));
    if (error) {
        messageBox(owner, *error, std::nullopt, Buttons::Ok, Icon::Stop);
    }
}

} // namespace zolvan::win
