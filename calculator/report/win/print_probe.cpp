// Prints a report with known texts and a fixed clock on the default printer,
// without a window, for the end-to-end print test. Writes the error text and
// exits with 1 when printing fails.
#include <cstdio>

#include "calculator/report/printed_report.h"
#include "calculator/report/report_test_texts.h"
#include "calculator/report/win/report_printer.h"

int main() {
    const auto error = zolvan::calculator::printLines(zolvan::calculator::composePrintedReport(
        zolvan::calculator::sampleReportTexts(), "05.03.2024", "14:07:09"));
    if (error) {
        std::fwrite(error->data(), 1, error->size(), stdout);
        std::fputc('\n', stdout);
        return 1;
    }
    return 0;
}
