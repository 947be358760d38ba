/*
 * Turns a run-time error code from the folder-creating object into a fixed message; any code
 * outside that range, or without an entry, gets nothing.
 */
#include "installer/core/scripting_errors.h"

#include <array>
#include <utility>

namespace zolvan::installer {

std::optional<std::string> scriptingErrorText(std::uint32_t code) {
    constexpr std::uint32_t kRunTimeError = 0x800A0000;
    static constexpr std::array<std::pair<std::uint32_t, const char *>, 11> kTexts = {{
        {52, "Неправильное имя или номер файла"},
        {53, "Файл не найден"},
        {57, "Ошибка устройства ввода-вывода"},
        {58, "Файл уже существует"},
        {61, "Диск заполнен"},
        {67, "Слишком много файлов"},
        {68, "Устройство недоступно"},
        {70, "Отказано в разрешении"},
        {71, "Диск не готов"},
        {75, "Ошибка доступа к пути или файлу"},
        {76, "Путь не найден"},
    }};
    // Only the upper 16 bits choose the range. 0x80070005 stops here, while 0x800A004C passes and
    // its low half, 0x4C = 76, finds its entry below.
    if ((code & 0xFFFF0000) != kRunTimeError) {
        return std::nullopt;
    }
    for (const auto &[number, text] : kTexts) {
        if (number == (code & 0xFFFF)) {
            return text;
        }
    }
    // A run-time error with no entry, such as 0x800A0001, also gets nothing.
    return std::nullopt;
}

} // namespace zolvan::installer
