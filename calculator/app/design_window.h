// What the windows about the last completed design share: each is modal
// over the main window, ended by Esc, its close box or its "Закрыть"
// button; its input boxes take the main window's key filter; F1 anywhere
// in it opens its one help topic.
#pragma once

#include <windows.h>

#include "calculator/app/typed_box.h"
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
                 std::vector<win::ControlSpec> controls, TypedInputs &inputs,
                 std::vector<TypedBox> boxes);
    ~DesignWindow() override { endModal(); }

    // Fills each bound box from the store and gives it the key filter.
    void fillBoxes();
    // Puts into the boxes the texts of `typed` that differ from the store's;
    // each reaches the store as typing would.
    void showTyped(TypedInputs typed);
    TypedInputs &inputs() const { return inputs_; }
    // Shows the window with the focus in `first`, the question it answers,
    // its text selected so that typing replaces it; returns once closed.
    void runModal(int first);

    // What the window shows of the store, after each change to it.
    virtual void show() = 0;
    // A command that neither ends the window nor changes a bound box.
    virtual void onInput(int, int) {}
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void onCommand(int id, int code) final;

    HWND owner_;
    std::string curDir_;
    int closeId_;
    int helpContext_;
    TypedInputs &inputs_;
    std::vector<TypedBox> boxes_;
};

} // namespace zolvan::calculator
