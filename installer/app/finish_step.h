// Step 4: what to open once the installer has ended, and the end.
#pragma once

#include "installer/app/step_window.h"

namespace zolvan::installer {

class FinishStep : public StepWindow {
public:
    explicit FinishStep(StepHost &steps);

private:
    void onCommand(int id, int code) override;
};

} // namespace zolvan::installer
