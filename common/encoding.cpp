/*
 * Converts between UTF-8, UTF-32, UTF-16 and Windows-1251, using UTF-32 code points as the pivot.
 * Every conversion out of UTF-8 first decodes through utf8ToUtf32, so malformed input has already
 * become U+FFFD before any other encoding sees it. Every conversion into UTF-8 goes through
 * appendUtf8. Windows-1251 uses one 128-entry table in both directions: decoding indexes it by
 * byte minus 0x80, and encoding searches it for the code point.
 */
#include "common/encoding.h"

#include <array>

namespace zolvan {
namespace {

// Stands in for malformed input, and is also the table's entry for the one unassigned byte.
constexpr char32_t kReplacement = 0xFFFD;

// Upper half of Windows-1251, 0x80..0xFF; 0x98 is unassigned.
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Writes one to four bytes, chosen by range. For example, U+0416 is below 0x800, so it gives
// 0xC0|0x10 = 0xD0 and then 0x80|0x16 = 0x96. The callers replace surrogates and values above
// U+10FFFF before calling.
void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::u32string utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte decides how many continuation bytes follow, which payload bits it carries,
        // and the least value allowed, so overlong forms can be rejected.
        int extra = 0;
        char32_t c = 0;
        char32_t min = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            // A stray continuation byte or a byte from 0xF8 up gives one replacement and consumes
            // only itself.
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // Stops at the end of the input or at the first byte that is not 10xxxxxx, leaving j just
        // past the bytes that were taken.
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        // Rejects a short sequence, an overlong form, anything past U+10FFFF, and surrogates. For
        // example, C0 80 decodes to 0, which is below the minimum of 0x80, so it becomes U+FFFD.
        if (j != i + 1 + static_cast<std::size_t>(extra) || c < min || c > 0x10FFFF ||
            (c >= 0xD800 && c <= 0xDFFF)) {
            out += kReplacement;
            // Skips only the bytes actually taken, so the byte that broke the sequence is decoded
            // again on its own. For example, "\xD0x" gives U+FFFD and then x.
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        out += c;
        i = j;
    }
    return out;
}

std::string utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and out-of-range values are encoded as U+FFFD rather than as invalid UTF-8.
        appendUtf8(out, (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? kReplacement : c);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (char32_t c : utf8ToUtf32(utf8)) {
        // Splits code points above the BMP into a surrogate pair. For example, U+1F600 minus
        // 0x10000 is 0xF600, which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high surrogate directly followed by a low one is joined into one code point. A half
        // without its partner falls to the next branch and becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::size_t countChars(std::string_view utf8) {
    std::size_t n = 0;
    for (char ch : utf8) {
        // Counts every byte that is not a continuation byte, so each lead byte counts as one
        // character.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

namespace {

std::optional<char> cp1251Byte(char32_t c) {
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    for (std::size_t k = 0; k < kCp1251High.size(); ++k) {
        // A linear search over the table. Excluding kReplacement keeps U+FFFD from being encoded
        // as the unassigned byte's slot.
        if (kCp1251High[k] == c && c != kReplacement) {
            return static_cast<char>(0x80 + k);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : utf8ToUtf32(utf8)) {
        const auto byte = cp1251Byte(c);
        // The whole conversion fails at the first character with no byte. Malformed UTF-8 fails
        // the same way, because it has already become U+FFFD.
        if (!byte) {
            return std::nullopt;
        }
        out += *byte;
    }
    return out;
}

std::string utf8ToCp1251(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : utf8ToUtf32(utf8)) {
        // Characters with no byte, including decoded U+FFFD, become the given replacement byte.
        out += cp1251Byte(c).value_or(replacement);
    }
    return out;
}

std::string cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    // Each upper-half byte needs two or three UTF-8 bytes, so doubling the size is only an initial
    // guess.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // The unassigned byte decodes to U+FFFD through its table entry.
        appendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{kCp1251High[b - 0x80]});
    }
    return out;
}

} // namespace zolvan
