// Step 3: the shortcuts the user ticks, made all or none.
#pragma once

#include "installer/app/step_window.h"

namespace zolvan::installer {

class ShortcutsStep : public StepWindow {
public:
    explicit ShortcutsStep(StepHost &steps);

private:
    void onCommand(int id, int code) override;
    void createShortcuts();
};

} // namespace zolvan::installer
