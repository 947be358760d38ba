// The wizard: one step window at a time. A move to another step creates a
// fresh window, which runs its load work, takes the old one's size and place
// and shows; then the old one is destroyed.
#pragma once

#include <windows.h>

#include "common/win/owner.h"
#include "installer/app/carried_toolkit.h"
#include "installer/core/transaction.h"
#include "installer/core/wizard_model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zolvan::installer {

class StepWindow;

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
    void end(std::uint32_t exitCode);

    HWND window() const;
    HINSTANCE instance() const { return instance_; }
    HBITMAP picture() const { return picture_.get(); }

    // Set by step 2; outlives its window.
    std::string &destDir() { return destDir_; }
    // What the steps write through; it holds the program folder step 2
    // copied into until the installer ends.
    SetupHost &host() { return *host_; }
    // The carried shortcut library, written and loaded at its first use.
    const CarriedToolkit &toolkit();

private:
    HINSTANCE instance_;
    win::Bitmap picture_;
    std::string destDir_;
    std::optional<CarriedToolkit> toolkit_;
    std::unique_ptr<SetupHost> host_;
    std::unique_ptr<StepWindow> current_;
    // The window just replaced: its handler may still be running.
    std::unique_ptr<StepWindow> retired_;
};

} // namespace zolvan::installer
