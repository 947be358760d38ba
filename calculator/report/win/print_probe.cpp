// Prints a report with known texts and a fixed clock on the default printer,
// without a window, for the end-to-end print test. Writes the error text and
// exits with 1 when printing fails.
#include <cstdio>
#include <cstring>

#include "calculator/report/printed_report.h"
#include "calculator/report/report_test_texts.h"
#include "calculator/report/win/report_printer.h"
#include "common/win/system_error.h"

int main() {
    try {
        zolvan::calculator::printLines(zolvan::calculator::composePrintedReport(
            zolvan::calculator::sampleReportTexts(), "05.03.2024", "14:07:09"));
    } catch (const zolvan::win::Failure &failure) {
        std::fwrite(failure.what(), 1, std::strlen(failure.what()), stdout);
        std::fputc('\n', stdout);
        return 1;
    }
    return 0;
}
