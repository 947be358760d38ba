#include "installer/core/scripting_errors.h"

#include <gtest/gtest.h>

namespace zolvan::installer {
namespace {

TEST(ScriptingErrors, NamesTheRunTimeErrorsOfTheFolderObject) {
    const std::pair<std::uint32_t, std::optional<std::string>> cases[] = {
        {0x800A003A, "Файл уже существует"},
        {0x800A004C, "Путь не найден"},
        {0x800A0046, "Отказано в разрешении"},
        {0x800A0001, std::nullopt}, // a run-time error the object does not raise
        {0x80070005, std::nullopt}, // a system error: the system's own text
    };
    for (const auto &[code, text] : cases) {
        EXPECT_EQ(scriptingErrorText(code), text) << std::hex << code;
    }
}

} // namespace
} // namespace zolvan::installer
