#include "calculator/report/win/clock_text.h"

#include <windows.h>

#include "common/win/wide.h"

namespace zolvan::calculator {
namespace {

std::string dateText(const SYSTEMTIME &now) {
    wchar_t buffer[128] = {};
    const int length =
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, buffer, 128);
    return length > 0 ? win::narrow(std::wstring_view(buffer, length - 1)) : std::string();
}

std::string timeText(const SYSTEMTIME &now) {
    wchar_t buffer[128] = {};
    const int length = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, buffer, 128);
    return length > 0 ? win::narrow(std::wstring_view(buffer, length - 1)) : std::string();
}

} // namespace

ClockText readClockText() {
    // One reading for both, so a save at midnight cannot pair one day's date
    // with the next day's time.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {dateText(now), timeText(now)};
}

} // namespace zolvan::calculator
