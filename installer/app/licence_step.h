// Step 1: the licence, read, and "Дальше" only once it is accepted.
#pragma once

#include "installer/app/step_window.h"

namespace zolvan::installer {

class LicenceStep : public StepWindow {
public:
    explicit LicenceStep(StepHost &steps);

    void load() override;

private:
    void onCommand(int id, int code) override;

    LicenceAcceptance acceptance_;
};

} // namespace zolvan::installer
