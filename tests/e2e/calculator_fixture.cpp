/*
 * Splits a report's bytes into lines at each CR LF, converting each from Windows-1251 to UTF-8 and
 * failing the test on a lone CR or LF or an unended last line, and checks a shown message box
 * against an expected one.
 */
#include "tests/e2e/calculator_fixture.h"

#include "common/encoding.h"

namespace zolvan::e2e {

std::vector<std::string> crlfLines(const std::string &bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Searching for the pair leaves a lone CR or LF inside the line, where the check below
        // catches it.
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file does not end with CR LF";
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF in " << line;
        lines.push_back(cp1251ToUtf8(line));
        start = end + 2;
    }
    return lines;
}

void expectBox(const MessageBoxView &box, const ExpectedBox &expected) {
    EXPECT_EQ(box.caption, expected.caption);
    EXPECT_EQ(box.text, expected.text);
    EXPECT_EQ(box.buttons, expected.buttons);
    EXPECT_EQ(box.hasIcon, expected.hasIcon) << expected.text;
}

} // namespace zolvan::e2e
