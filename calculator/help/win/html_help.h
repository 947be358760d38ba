// The HTML Help engine of the system, behind the calculator's help opener.
#pragma once

#include "calculator/help/help_opener.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace zolvan::calculator {

// Calls HtmlHelpW of hhctrl.ocx from the system folder, loaded at first use
// and kept until the program ends. The help window gets no owner, so it is
// not tied to the calculator's window. Throws win::Failure when the engine
// cannot be loaded.
class HtmlHelpEngine : public HelpEngine {
public:
    void displayTopic(const std::string &file) override;
    void helpContext(const std::string &file, std::int32_t id) override;

private:
    void call(const std::string &file, UINT command, DWORD_PTR data);
};

// The help menu item (context 0) and F1 (the focused control's context).
void openHelp(const std::string &curDir, std::int32_t context);

} // namespace zolvan::calculator
