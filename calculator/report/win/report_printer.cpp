#include "calculator/report/win/report_printer.h"

#include <windows.h>

#include "common/win/library_search.h"
#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <optional>

namespace zolvan::calculator {
namespace {

constexpr const wchar_t *kDocumentName = L"ZOLVAN";
constexpr int kFontPoints = 12;

// `stage` says what failed, since GDI and the spooler often fail without
// setting a reason of their own.
win::Failure printFailure(const std::string &printer, const char *stage) {
    const DWORD error = GetLastError();
    std::string text = "Не удалось напечатать отчет на принтере \"" + printer + "\": " + stage;
    if (error != ERROR_SUCCESS) {
        text += " (" + win::systemErrorText(error) + ")";
    }
    return win::Failure(text + ".");
}

// The spooler is bound when printing, by its full path: imported by name it
// would be looked for beside the program before the system folder. Nothing
// when there is no default printer, or no spooler to name one.
std::optional<std::wstring> defaultPrinter() {
    using GetDefaultPrinterFunction = BOOL(WINAPI *)(LPWSTR, LPDWORD);
    const win::Module spooler(LoadLibraryExW(win::systemLibraryPath(L"winspool.drv").c_str(),
                                             nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!spooler) {
        return std::nullopt;
    }
    const auto getDefaultPrinter = reinterpret_cast<GetDefaultPrinterFunction>(
        reinterpret_cast<void *>(GetProcAddress(spooler.get(), "GetDefaultPrinterW")));
    DWORD size = 0;
    if (getDefaultPrinter) {
        getDefaultPrinter(nullptr, &size);
    }
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring name(size, L'\0');
    if (!getDefaultPrinter(name.data(), &size)) {
        return std::nullopt;
    }
    name.resize(size > 0 ? size - 1 : 0);
    return name;
}

win::Font createFont(HDC dc, bool bold) {
    return win::Font(CreateFontW(-MulDiv(kFontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
                                 bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 FIXED_PITCH | FF_MODERN, L"Courier New"));
}

// Draws the lines from the printable area's top-left corner; false on a GDI failure.
bool drawLines(HDC dc, const std::vector<PrintedLine> &lines, HFONT regular, HFONT bold) {
    SelectObject(dc, regular);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc, &metrics)) {
        return false;
    }
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    const int valueX = static_cast<int>(kPrintedValueCells) * metrics.tmAveCharWidth;
    SetBkMode(dc, TRANSPARENT);
    int y = 0;
    for (const PrintedLine &line : lines) {
        SelectObject(dc, line.bold ? bold : regular);
        const std::wstring label = win::widen(line.label);
        if (!TextOutW(dc, 0, y, label.c_str(), static_cast<int>(label.size()))) {
            return false;
        }
        if (line.value && !line.value->empty()) {
            int x = valueX;
            if (line.place == ValuePlace::AfterLabel) {
                SIZE extent{};
                GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &extent);
                x = extent.cx;
            }
            const std::wstring value = win::widen(*line.value);
            if (!TextOutW(dc, x, y, value.c_str(), static_cast<int>(value.size()))) {
                return false;
            }
        }
        y += lineHeight;
    }
    return true;
}

// One page of `lines` as one document; throws the stage that failed. A
// document that was begun is aborted, so that no half page is printed.
void printDocument(HDC dc, const std::string &printerName, const std::vector<PrintedLine> &lines) {
    const win::Font regular = createFont(dc, false);
    const win::Font bold = createFont(dc, true);
    if (!regular || !bold) {
        throw printFailure(printerName, "не удалось выбрать шрифт Courier New");
    }
    // The fonts outlive their selection into the printer's context.
    const win::Selection selected(dc, regular.get());
    DOCINFOW doc{};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = kDocumentName;
    if (StartDocW(dc, &doc) <= 0) {
        throw printFailure(printerName, "принтер не принял задание");
    }
    const char *failedStage = nullptr;
    if (StartPage(dc) <= 0) {
        failedStage = "принтер не начал страницу";
    } else if (!drawLines(dc, lines, regular.get(), bold.get())) {
        failedStage = "не удалось вывести текст отчета";
    } else if (EndPage(dc) <= 0) {
        failedStage = "принтер не закончил страницу";
    }
    if (failedStage) {
        win::Failure failure = printFailure(printerName, failedStage);
        AbortDoc(dc);
        throw failure;
    }
    if (EndDoc(dc) <= 0) {
        throw printFailure(printerName, "принтер не завершил задание");
    }
}

} // namespace

void printLines(const std::vector<PrintedLine> &lines) {
    const auto printer = defaultPrinter();
    if (!printer) {
        throw win::Failure("Отчет не напечатан: в системе не установлен принтер по умолчанию.");
    }
    const std::string printerName = win::narrow(*printer);
    const win::DeviceContext dc(CreateDCW(nullptr, printer->c_str(), nullptr, nullptr));
    if (!dc) {
        throw printFailure(printerName, "принтер недоступен");
    }
    printDocument(dc.get(), printerName, lines);
}

} // namespace zolvan::calculator
