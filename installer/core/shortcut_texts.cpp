/*
 * Converts each shortcut call's texts with the given encoder. Any name, target or arguments it
 * cannot convert refuses every call; a folder it cannot convert only drops that call.
 */
#include "installer/core/shortcut_texts.h"

#include "setup/refusal.h"

namespace zolvan::installer {

std::vector<AnsiShortcutCall> ansiShortcutCalls(const std::vector<setup::ShortcutCall> &calls,
                                                const AnsiEncoder &encode) {
    std::vector<AnsiShortcutCall> result;
    for (const setup::ShortcutCall &call : calls) {
        for (std::string_view text : {call.name, std::string_view(call.target), call.arguments}) {
            if (!encode(text)) {
                throw setup::Refusal(
                    "Ярлыки не созданы: библиотеке ярлыков нельзя передать текст\r\n" +
                    std::string(text) +
                    "\r\nВ кодовой странице Windows нет всех его букв. Снимите "
                    "флажки, чтобы продолжить без ярлыков.");
            }
        }
        // The check above has already passed these three texts, so dereferencing their encoded
        // forms assumes the encoder gives the same answer for the same text.
        if (const std::optional<std::string> folder = encode(call.folder)) {
            result.push_back(
                {*folder, *encode(call.name), *encode(call.target), *encode(call.arguments)});
        }
    }
    return result;
}

} // namespace zolvan::installer
