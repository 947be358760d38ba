/*
 * Checks systemErrorText against FormatMessageW's own text, the numeric fallbacks for codes
 * without text, and the special wording for zero.
 */
#include "common/win/system_error.h"

#include "common/win/wide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zolvan::win {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string formatMessage(DWORD error) {
    wchar_t buffer[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, buffer, 512, nullptr);
    std::string text = narrow(std::wstring(buffer, length));
    // Keeps the text before the first full stop or line break, which for a one-sentence message
    // equals systemErrorText's trimmed form.
    return text.substr(0, text.find_first_of(".\r\n"));
}

TEST(SystemErrorText, GivesTheSystemsReasonAndNeverCallsAFailureASuccess) {
    EXPECT_EQ(systemErrorText(ERROR_ACCESS_DENIED), formatMessage(ERROR_ACCESS_DENIED));
    // The top bit is clear, so a code expected to have no system text is written in decimal.
    EXPECT_EQ(systemErrorText(0x20000123), "ошибка 536871203");
    // The top bit is set, so the fallback is eight uppercase hex digits.
    EXPECT_EQ(systemErrorText(0x80040201), "ошибка 0x80040201"); // an HRESULT

    // A call that failed without setting a reason leaves 0, whose system text
    // says the operation completed successfully.
    const std::string success = formatMessage(ERROR_SUCCESS);
    ASSERT_FALSE(success.empty());
    EXPECT_THAT(systemErrorText(ERROR_SUCCESS), Not(HasSubstr(success)));
    EXPECT_EQ(systemErrorText(ERROR_SUCCESS), "система не сообщила причину");
}

} // namespace
} // namespace zolvan::win
