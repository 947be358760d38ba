// The wizard: one step window at a time. A move to another step creates a
// fresh window, which runs its load work, takes the old one's size and place
// and shows; then the old one is destroyed.
#pragma once

#include <windows.h>

#include "installer/core/wizard_model.h"

#include <memory>
#include <string>

namespace zolvan::installer {

class StepWindow;

// The values that outlive a step window.
struct SetupFolders {
    std::string setupDir;  // the installer's own folder
    std::string systemDir; // the Windows system folder
    std::string destDir;   // set by step 2
};

class Wizard {
public:
    explicit Wizard(HINSTANCE instance);
    ~Wizard();
    Wizard(const Wizard &) = delete;
    Wizard &operator=(const Wizard &) = delete;

    // Shows step 1 where the window system puts it.
    void start(int showCommand);
    // From the current step to `step`; throws when the new step's load work fails.
    void moveTo(Step step);
    // Ends the installer at once: the message loop ends with `exitCode`.
    void end(int exitCode);

    HWND window() const;
    HINSTANCE instance() const { return instance_; }
    HBITMAP picture() const { return picture_; }
    SetupFolders &folders() { return folders_; }

private:
    HINSTANCE instance_;
    HBITMAP picture_;
    SetupFolders folders_;
    std::unique_ptr<StepWindow> current_;
    // The window just replaced: its handler may still be running.
    std::unique_ptr<StepWindow> retired_;
};

} // namespace zolvan::installer
