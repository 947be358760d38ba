// The main window's table: room in every box for the values the calculator
// shows.
#include "calculator/app/control_ids.h"
#include "calculator/app/main_window_controls.h"
#include "common/win/wide.h"
#include "tests/driver/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zolvan::calculator {
namespace {

// Each box with the values it shows in the worked examples, and the longest
// whole number a result can be: a box that cuts "10400" to "1040" or scrolls
// "84,672" to "4,672" shows another number.
TEST(MainWindowBoxes, EveryValueShowsWholeFromItsFirstCharacterAtBothDpis) {
    const std::pair<int, std::vector<const char *>> boxes[] = {
        {Text4, {"220", "40000"}},   {Text3, {"65", "60"}},
        {Text2, {"160", "120"}},     {Text1, {"84,672", "84,9366", "60,48"}},
        {Text10, {"1,42", "1,2"}},   {Text5, {"10400", "32767"}},
        {Text11, {"5600", "32767"}}, {Text6, {"83", "32767"}},
        {Text7, {"25", "32767"}},    {Text8, {"6", "32767"}},
        {Text9, {"20", "32767"}},    {Text12, {"48,19277", "29,32331", "47,86325"}},
    };
    for (const int dpi : {96, 144}) {
        const driver::LaidOutTable controls(mainWindowControls(), dpi);
        for (const auto &[id, values] : boxes) {
            HWND box = controls[id];
            ASSERT_NE(box, nullptr) << id;
            for (const char *value : values) {
                const std::wstring text = win::widen(value);
                SetWindowTextW(box, text.c_str());
                RECT format{};
                SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
                EXPECT_LE(driver::textWidth(box, text), format.right - format.left)
                    << "box " << id << ", " << value << " at " << dpi << " dpi";
                // As after typing the value: the caret at its end, in sight.
                SendMessageW(box, EM_SETSEL, text.size(), text.size());
                SendMessageW(box, EM_SCROLLCARET, 0, 0);
                const LRESULT first =
                    SendMessageW(box, EM_CHARFROMPOS, 0,
                                 MAKELPARAM(format.left + 1, (format.top + format.bottom) / 2));
                EXPECT_EQ(LOWORD(first), 0)
                    << "box " << id << " scrolled " << value << " at " << dpi << " dpi";
            }
        }
    }
}

} // namespace
} // namespace zolvan::calculator
