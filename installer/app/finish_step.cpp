#include "installer/app/finish_step.h"

#include "installer/app/step_ids.h"
#include "installer/core/launcher.h"

namespace zolvan::installer {

// Every box starts unticked.
FinishStep::FinishStep(StepHost &steps) : StepWindow(steps) {
    open(Step::Finish);
}

void FinishStep::onCommand(int id, int code) {
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
    // Everything was written and registered by steps 2 and 3. The readme
    // and the calculator are opened by the launcher, never with
    // administrator rights, once this elevated process has ended: its exit
    // code says which.
    case finish::Finish:
        steps_.end(finishedExitCode({ticked(finish::ReadMe), ticked(finish::Run)}));
        break;
    case finish::Back:
        follow(StepButton::Back);
        break;
    }
}

} // namespace zolvan::installer
