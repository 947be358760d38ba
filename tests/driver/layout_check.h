// A window's control table laid out in a hidden window of the test's own, and
// what a user would see wrong in it: a control over a frame's border or its
// caption, a text cut off.
#pragma once

#include "common/win/control_table.h"

#include <windows.h>

#include <string>
#include <vector>

namespace zolvan::driver {

class LaidOutTable {
public:
    LaidOutTable(std::vector<win::ControlSpec> specs, int dpi);
    LaidOutTable(const LaidOutTable &) = delete;
    LaidOutTable &operator=(const LaidOutTable &) = delete;
    ~LaidOutTable();

    HWND operator[](int id) const { return table_[id]; }
    // One line for each fault, naming the control: a control that meets a
    // frame (whether its row names the frame or not) and crosses its border
    // or covers its caption; a label, check box (after its box), button or
    // frame caption whose text does not show whole.
    std::vector<std::string> faults() const;
    // One line for each label whose text, as it shows now, runs into a
    // control to its right on the same row (a one-line label grows to its
    // text, over whatever lies there).
    std::vector<std::string> labelsRunningIntoNeighbours() const;

private:
    HWND parent_;
    std::vector<win::ControlSpec> specs_;
    int dpi_;
    win::ControlTable table_;
};

// The width of `text` in the font `window` draws with.
int textWidth(HWND window, const std::wstring &text);
// The extent of `text`, one line at each line break and none wrapped: the
// widest line's width and all lines' height.
SIZE textExtent(HWND window, const std::wstring &text);

} // namespace zolvan::driver
