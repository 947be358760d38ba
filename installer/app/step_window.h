// One step window of the wizard: its controls, its load work and what its
// buttons do.
#pragma once

#include <windows.h>

#include "common/win/table_window.h"
#include "installer/core/install_steps.h"
#include "installer/core/wizard_model.h"
#include "setup/progress_bar.h"

#include <string>

namespace zolvan::installer {

class Wizard;

class StepWindow : public win::TableWindow, private CopyView {
public:
    // Creates the window hidden, with its designed controls.
    StepWindow(Wizard &wizard, Step step);
    // Destroys the window, if it still exists, without ending the installer.
    ~StepWindow() override;

    // The step's load work; throws win::Failure when it fails.
    void load();
    void show(int showCommand);
    // Destroys the window; the installer goes on with another one.
    void retire();

private:
    void onCommand(int id, int code) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onFailure(const std::string &what) override;
    void paintPicture(const DRAWITEMSTRUCT &item) const;

    void loadLicence();
    void loadDestination();
    void showFreeSpace();
    void browse();
    void copyFiles();
    void createShortcuts();
    void finish();

    // Step 2's window while it copies.
    void startRun() override;
    void stepProgress() override;
    void showCopying() override;
    void showFile(const std::string &path) override;

    bool ticked(int id) const;

    Wizard &wizard_;
    Step step_;
    bool retiring_ = false;
    LicenceAcceptance acceptance_;
    setup::ProgressBar bar_;
};

} // namespace zolvan::installer
