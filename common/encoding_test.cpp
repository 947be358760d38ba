/*
 * GoogleTest checks of the encoding helpers: Windows-1251 round trips and known mappings,
 * unmappable characters, surrogate pairs, and invalid or truncated UTF-8 and UTF-16.
 */
#include "common/encoding.h"

#include <gtest/gtest.h>

namespace zolvan {
namespace {

TEST(Encoding, Cp1251RoundTripsEveryAssignedByte) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) {
            // Skipped because this byte decodes to U+FFFD, which the encoder refuses, so it cannot
            // round-trip.
            continue; // unassigned
        }
        const std::string byte(1, static_cast<char>(b));
        const auto back = utf8ToCp1251(cp1251ToUtf8(byte));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, byte) << b;
    }
}

TEST(Encoding, Cp1251KnownLetters) {
    EXPECT_EQ(utf8ToCp1251("Ёё №"), std::string("\xA8\xB8\x20\xB9"));
    EXPECT_EQ(utf8ToCp1251("Дата: "), std::string("\xC4\xE0\xF2\xE0: "));
    EXPECT_FALSE(utf8ToCp1251("Ω").has_value()); // Greek has no place in 1251
    EXPECT_EQ(utf8ToCp1251("aΩб", '?'), std::string("a?\xE1"));
}

TEST(Encoding, Utf16SurrogatesAndInvalidBytes) {
    EXPECT_EQ(utf8ToUtf16("Тор"), u"Тор");
    EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), "\U0001F600");
    EXPECT_EQ(utf8ToUtf16("\U0001F600").size(), 2u);
    // The literal is split in two so that b is not read as part of the \xFF hex escape.
    EXPECT_EQ(utf8ToUtf32("a\xFF"
                          "b"),
              U"a\uFFFD"
              "b");
    EXPECT_EQ(utf8ToUtf32("\xD0"), U"\uFFFD"); // truncated sequence
    // A lone high surrogate followed by an ordinary unit becomes one U+FFFD, and the x survives.
    EXPECT_EQ(utf16ToUtf8(u"\xD800x"), "\uFFFDx");
}

TEST(Encoding, CountsCharactersNotBytes) {
    // Each Cyrillic letter takes two bytes, so a byte count would give a larger number than 17.
    EXPECT_EQ(countChars("Напряжение сети: "), 17u);
    EXPECT_EQ(countChars(""), 0u);
}

} // namespace
} // namespace zolvan
