#include "calculator/report/win/report_printer.h"

#include <windows.h>

#include "common/win/library_search.h"
#include "common/win/message_box.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <utility>

namespace zolvan::calculator {
namespace {

constexpr const wchar_t *kDocumentName = L"ZOLVAN";
constexpr int kFontPoints = 12;

// `stage` says what failed, since GDI and the spooler often fail without
// setting a reason of their own.
std::string printFailure(const std::string &printer, const char *stage) {
    const DWORD error = GetLastError();
    std::string text = "Не удалось напечатать отчет на принтере \"" + printer + "\": " + stage;
    if (error != ERROR_SUCCESS) {
        text += " (" + win::systemErrorText(error) + ")";
    }
    return text + ".";
}

// The spooler is bound when printing, by its full path: imported by name it
// would be looked for beside the program before the system folder.
std::optional<std::wstring> defaultPrinter() {
    using GetDefaultPrinterFunction = BOOL(WINAPI *)(LPWSTR, LPDWORD);
    const HMODULE spooler = LoadLibraryExW(win::systemLibraryPath(L"winspool.drv").c_str(), nullptr,
                                           LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!spooler) {
        return std::nullopt;
    }
    const auto getDefaultPrinter = reinterpret_cast<GetDefaultPrinterFunction>(
        reinterpret_cast<void *>(GetProcAddress(spooler, "GetDefaultPrinterW")));
    std::optional<std::wstring> name;
    DWORD size = 0;
    if (getDefaultPrinter) {
        getDefaultPrinter(nullptr, &size);
    }
    if (size > 0) {
        std::wstring buffer(size, L'\0');
        if (getDefaultPrinter(buffer.data(), &size)) {
            buffer.resize(size > 0 ? size - 1 : 0);
            name = std::move(buffer);
        }
    }
    FreeLibrary(spooler);
    return name;
}

HFONT createFont(HDC dc, bool bold) {
    return CreateFontW(-MulDiv(kFontPoints, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
                       bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FIXED_PITCH | FF_MODERN, L"Courier New");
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

} // namespace

std::optional<std::string> printLines(const std::vector<PrintedLine> &lines) {
    const auto printer = defaultPrinter();
    if (!printer) {
        return std::string("Отчет не напечатан: в системе не установлен принтер по умолчанию.");
    }
    const std::string printerName = win::narrow(*printer);
    HDC dc = CreateDCW(nullptr, printer->c_str(), nullptr, nullptr);
    if (!dc) {
        return printFailure(printerName, "принтер недоступен");
    }
    HFONT regular = createFont(dc, false);
    HFONT bold = createFont(dc, true);
    const HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    std::optional<std::string> error;
    DOCINFOW doc{};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = kDocumentName;
    if (!regular || !bold) {
        error = printFailure(printerName, "не удалось выбрать шрифт Courier New");
    } else if (StartDocW(dc, &doc) <= 0) {
        error = printFailure(printerName, "принтер не принял задание");
    } else if (StartPage(dc) <= 0) {
        error = printFailure(printerName, "принтер не начал страницу");
        AbortDoc(dc);
    } else if (!drawLines(dc, lines, regular, bold)) {
        error = printFailure(printerName, "не удалось вывести текст отчета");
        AbortDoc(dc);
    } else if (EndPage(dc) <= 0) {
        error = printFailure(printerName, "принтер не закончил страницу");
        AbortDoc(dc);
    } else if (EndDoc(dc) <= 0) {
        error = printFailure(printerName, "принтер не завершил задание");
    }
    SelectObject(dc, oldFont);
    if (regular) {
        DeleteObject(regular);
    }
    if (bold) {
        DeleteObject(bold);
    }
    DeleteDC(dc);
    return error;
}

} // namespace zolvan::calculator
