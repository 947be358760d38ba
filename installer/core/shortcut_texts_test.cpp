/*
 * Tests shortcut-call conversion with two encoders, one that refuses any non-ASCII text and one
 * that passes every text unchanged; the calls themselves come from setup::shortcutCalls.
 */
#include "installer/core/shortcut_texts.h"

#include "setup/refusal.h"

#include <gtest/gtest.h>

namespace zolvan::installer {
namespace {

// A code page with Latin letters only, as 1252 is for these texts.
std::optional<std::string> latinOnly(std::string_view utf8) {
    for (const char c : utf8) {
        // Every byte of a multi-byte UTF-8 character is 0x80 or above, so a single Cyrillic letter
        // fails the whole text.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return std::nullopt;
        }
    }
    return std::string(utf8);
}

TEST(AnsiShortcutCalls, LeavesOutAFolderTheCodePageCannotHold) {
    // With a Latin-only install path only the folders decide; the expected list checks both which
    // calls remain and their order.
    const auto converted =
        ansiShortcutCalls(setup::shortcutCalls({true, true, true}, "C:\\Apps\\ZOLVAN"), latinOnly);
    const auto call = [](const char *folder) {
        return AnsiShortcutCall{folder, "Shortcut to ZOLVAN", "C:\\Apps\\ZOLVAN\\zolvan.exe", ""};
    };
    // "..\..\Рабочий стол" is the same desktop as "..\..\Desktop".
    EXPECT_EQ(converted, (std::vector<AnsiShortcutCall>{call("..\\..\\Desktop"), call(""),
                                                        call("\\Startup")}));
}

TEST(AnsiShortcutCalls, RefusesEveryCallWhenTheProgramPathCannotBeHeld) {
    try {
        // The target path has Cyrillic letters, so a refusal must come, and its text must show
        // that target between the line breaks ansiShortcutCalls puts around it.
        ansiShortcutCalls(setup::shortcutCalls({true, false, true}, "C:\\Сварка"), latinOnly);
        ADD_FAILURE() << "no refusal";
    } catch (const setup::Refusal &refusal) {
        EXPECT_NE(std::string(refusal.what()).find("\r\nC:\\Сварка\\zolvan.exe\r\n"),
                  std::string::npos)
            << refusal.what();
    }
}

TEST(AnsiShortcutCalls, KeepsEveryCallWhereTheCodePageHoldsCyrillic) {
    const auto everything = [](std::string_view utf8) { return std::optional(std::string(utf8)); };
    const auto calls = setup::shortcutCalls({true, true, true}, "C:\\Сварка");
    const auto converted = ansiShortcutCalls(calls, everything);
    ASSERT_EQ(converted.size(), calls.size());
    EXPECT_EQ(converted[1].folder, "..\\..\\Рабочий стол");
}

} // namespace
} // namespace zolvan::installer
