// What the windows about the last completed design share: each is modal
// over the main window, ended by Esc, its close box or its "Закрыть"
// button; its input boxes take the main window's key filter; F1 anywhere
// in it opens its one help topic.
#pragma once

#include <windows.h>

#include "common/win/table_window.h"

#include <string>
#include <vector>

namespace zolvan::calculator {

struct DesignWindowSpec {
    const wchar_t *className;
    std::string caption;
    TwipsSize clientArea;
    int closeId;     // the button "Закрыть"
    int helpContext; // the window's topic
};

class DesignWindow : public win::TableWindow {
protected:
    DesignWindow(HWND owner, std::string curDir, const DesignWindowSpec &spec,
                 std::vector<win::ControlSpec> controls);
    ~DesignWindow() override { endModal(); }

    // Fills an input box and gives it the key filter.
    void fillBox(int id, const std::string &text) const;
    // Shows the window with the focus in `first`, the question it answers,
    // its text selected so that typing replaces it; returns once closed.
    void runModal(int first);

    // A command that does not end the window.
    virtual void onInput(int id, int code) = 0;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void onCommand(int id, int code) final;

    HWND owner_;
    std::string curDir_;
    int closeId_;
    int helpContext_;
};

} // namespace zolvan::calculator
