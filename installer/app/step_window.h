// One step window of the wizard: its controls, its load work and what its
// buttons do.
#pragma once

#include <windows.h>

#include "common/win/control_table.h"
#include "installer/app/wizard_model.h"
#include "progress/progress_bar.h"

#include <memory>
#include <string>

namespace zolvan::installer {

class Wizard;

class StepWindow {
public:
    // Creates the window hidden, with its designed controls.
    StepWindow(Wizard &wizard, Step step);
    // Destroys the window, if it still exists, without ending the installer.
    ~StepWindow();
    StepWindow(const StepWindow &) = delete;
    StepWindow &operator=(const StepWindow &) = delete;

    static void registerClass(HINSTANCE instance);

    // The step's load work; throws std::runtime_error when it fails.
    void load();
    void show(int showCommand);
    // Destroys the window; the installer goes on with another one.
    void retire();
    HWND handle() const { return window_; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void command(int id, int code);
    void fitClientArea(int dpi);
    void paintPicture(const DRAWITEMSTRUCT &item) const;

    void loadLicence();
    void loadDestination();
    void browse();
    void copyFiles();
    void makeShortcuts();
    void finish();

    std::string text(int id) const;
    void setText(int id, const std::string &text);
    bool ticked(int id) const;

    Wizard &wizard_;
    Step step_;
    HWND window_ = nullptr;
    bool retiring_ = false;
    std::unique_ptr<win::ControlTable> controls_;
    LicenceAcceptance acceptance_;
    ProgressBar bar_;
};

} // namespace zolvan::installer
