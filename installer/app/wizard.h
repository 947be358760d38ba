// The wizard: one step window at a time. A move to another step creates a
// fresh window, which runs its load work, takes the old one's size and place
// and shows; then the old one is destroyed.
#pragma once

#include <windows.h>

#include "common/win/owner.h"
#include "installer/app/carried_toolkit.h"
#include "installer/app/step_host.h"
#include "installer/core/transaction.h"
#include "installer/core/wizard_model.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zolvan::installer {

class StepWindow;

class Wizard final : private StepHost {
public:
    explicit Wizard(HINSTANCE instance);
    ~Wizard();
    Wizard(const Wizard &) = delete;
    Wizard &operator=(const Wizard &) = delete;

    // Shows step 1 where the window system puts it.
    void start(int showCommand);

    HWND window() const;

private:
    void moveTo(Step step) override;
    void end(std::uint32_t exitCode) override;
    const std::string &destination() const override { return destination_; }
    void setDestination(std::string folder) override { destination_ = std::move(folder); }
    SetupHost &host() override { return *host_; }
    HINSTANCE instance() const override { return instance_; }
    HBITMAP picture() const override { return picture_.get(); }

    std::unique_ptr<StepWindow> makeStep(Step step);
    // The carried shortcut library, written and loaded at its first use.
    const CarriedToolkit &toolkit();

    HINSTANCE instance_;
    win::Bitmap picture_;
    std::string destination_;
    std::optional<CarriedToolkit> toolkit_;
    std::unique_ptr<SetupHost> host_;
    std::unique_ptr<StepWindow> current_;
    // The window just replaced: its handler may still be running.
    std::unique_ptr<StepWindow> retired_;
};

} // namespace zolvan::installer
