// Step 2: the program folder chosen, judged, and the files copied into it
// as one transaction, with the bar and the file label showing how far.
#pragma once

#include "installer/app/step_window.h"
#include "installer/core/install_steps.h"
#include "setup/progress_bar.h"

namespace zolvan::installer {

class DestinationStep : public StepWindow, private CopyView {
public:
    explicit DestinationStep(StepHost &steps);

    void load() override;

private:
    void onCommand(int id, int code) override;
    void showFreeSpace();
    void browse();
    void copyFiles();

    // The window while it copies.
    void startRun() override;
    void stepProgress() override;
    void showCopying() override;
    void showFile(const std::string &path) override;

    setup::ProgressBar bar_;
};

} // namespace zolvan::installer
