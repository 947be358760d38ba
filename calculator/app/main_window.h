// The calculator's main window: wires the controls and menus to the view
// model and the calculation, and is the calculation's host.
#pragma once

#include <windows.h>

#include "calculator/core/main_window_model.h"
#include "calculator/report/report_texts.h"
#include "common/win/single_instance.h"
#include "common/win/table_window.h"
#include "calculator/report/win/report_commands.h"

#include <string>

namespace zolvan::calculator {

class MainWindow : public win::TableWindow, public CalcHost {
public:
    // Creates the window, hidden; `curDir` is the program's folder.
    // `running` is let go of when the window is destroyed.
    MainWindow(HINSTANCE instance, std::string curDir, win::SingleInstance &running);

    void show(int showCommand);

    void showMessage(const std::string &text, const std::optional<std::string> &caption,
                     MessageIcon icon) override;
    bool askContinue(const std::string &text, const std::optional<std::string> &caption) override;
    void showCoreSection(const std::string &text) override;

private:
    void onCommand(int id, int code) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void currentChanged();
    void calculate();
    void menuSelected(UINT item, UINT flags, HMENU menu);
    void showModel();

    ListSelection selection(int comboId) const;
    DesignInput readInput() const;
    ReportTexts readReportTexts() const;

    std::string curDir_;
    win::SingleInstance &running_;
    ReportSaver reports_;
    HMENU menu_ = nullptr;
    HWND lastFocus_ = nullptr;
    MainWindowModel model_;
    std::optional<int> highlightedMenuHelp_;
};

} // namespace zolvan::calculator
