// What the four step windows share: the window made from the step's table,
// the welder painted, the load work, showing and retiring, and closing the
// window ending the installer. Each step's own window derives from it and
// keeps only what its controls do. A window still there when its object
// goes is destroyed unbound (TableWindow), so that does not end the
// installer either.
#pragma once

#include <windows.h>

#include "common/win/table_window.h"
#include "installer/app/step_host.h"
#include "installer/core/wizard_model.h"

#include <optional>
#include <string>

namespace zolvan::installer {

class StepWindow : public win::TableWindow {
public:
    // The step's load work; throws win::Failure when it fails.
    virtual void load() {}
    void show(int showCommand);
    // Destroys the window; the installer goes on with another one.
    void retire();

protected:
    explicit StepWindow(StepHost &steps) : steps_(steps) {}
    // Creates the window hidden, with `step`'s designed controls; called by
    // the step's own constructor, so that the window's messages find it
    // whole.
    void open(Step step);

    // Where `button` leads from this step: another step, or the end of
    // the installer with nothing done.
    void follow(StepButton button);
    bool ticked(int id) const;

    StepHost &steps_;

private:
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onFailure(const std::string &what) override;
    void paintWelder(const DRAWITEMSTRUCT &item) const;

    Step step_ = Step::Licence;
    bool retiring_ = false;
};

} // namespace zolvan::installer
