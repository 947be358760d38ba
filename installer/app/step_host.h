// What a step window may ask of the wizard that shows it, and no more: to
// move on to another step or end the installer, the program folder step 2
// installed into, the host the steps write through, and what every step
// window is made with.
#pragma once

#include <windows.h>

#include "installer/core/transaction.h"
#include "installer/core/wizard_model.h"

#include <cstdint>
#include <string>

namespace zolvan::installer {

class StepHost {
public:
    // From the current step to `step`; throws when the new step's load work fails.
    virtual void moveTo(Step step) = 0;
    // Ends the installer at once: the message loop ends with `exitCode`.
    virtual void end(std::uint32_t exitCode) = 0;

    // The program folder, set once step 2 has installed into it.
    virtual const std::string &destination() const = 0;
    virtual void setDestination(std::string folder) = 0;
    // What the steps write through; it holds the program folder step 2
    // copied into until the installer ends.
    virtual SetupHost &host() = 0;

    virtual HINSTANCE instance() const = 0;
    // The welder every step shows; null when it could not be loaded.
    virtual HBITMAP picture() const = 0;

protected:
    ~StepHost() = default;
};

} // namespace zolvan::installer
