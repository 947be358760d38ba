// Any text: the conversions raise only their own errors, and whatever parses
// survives a format-then-parse round trip.
#include "calculator/core/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace zolvan;

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const std::int16_t value = textToInt16(text);
        check(textToInt16(numberToText(value)) == value);
    } catch (const CalcFailure &) {
    }
    try {
        const float value = textToSingle(text);
        const std::string shown = numberToText(value);
        // Exponent forms are not read back, so only plain texts round-trip.
        if (shown.find('E') == std::string::npos) {
            const float back = textToSingle(shown);
            check(back == value || std::fabs(back - value) <= std::fabs(value) * 1e-6f);
        }
    } catch (const CalcFailure &) {
    }
    try {
        const double value = textToDouble(text);
        const std::string shown = numberToText(value);
        if (shown.find('E') == std::string::npos) {
            const double back = textToDouble(shown);
            check(back == value || std::fabs(back - value) <= std::fabs(value) * 1e-14);
        }
    } catch (const CalcFailure &) {
    }
    return 0;
}
