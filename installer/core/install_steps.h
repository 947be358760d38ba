// The work of steps 2 and 3 as transactions: the program's files and its
// registration, then its shortcuts. Each completes, or undoes what it did
// and says so; what the user is told comes back as text.
#pragma once

#include "installer/core/transaction.h"
#include "installer/core/wizard_model.h"
#include "setup/destination.h"

#include <optional>
#include <string>
#include <vector>

namespace zolvan::installer {

// Step 2's window while the files are copied.
class CopyView {
public:
    virtual ~CopyView() = default;
    virtual void startRun() = 0;     // progressPos = 20
    virtual void stepProgress() = 0; // paint, advance, refresh the file label, pause
    virtual void showCopying() = 0;  // Label4 = kCopyingText
    virtual void showFile(const std::string &path) = 0; // Label5
};

struct InstallRequest {
    // As judged when step 2 was left; judged again, final, once held.
    setup::Destination destination;
    std::string systemDir;
    // Where the uninstall entry put the program before this run, if anywhere.
    std::optional<std::string> previousFolder;
};

struct StepOutcome {
    bool done = false;
    std::string message; // what the user is told; "" when nothing
};

// Step 2's "Дальше" once the folder is chosen: the new levels made and the
// folder held, leftovers of a killed run removed, each payload file written
// under a temporary name and the installation registered (the uninstall
// entry, the program key and the shortcut library in the system folder)
// before the first file takes its place, the uninstaller first. Everything
// is undone when anything fails. Once it has completed, a copy that the
// entry named in another folder is removed: its payload files, its folder if
// that is then empty, and the shortcuts; one in a folder others may change
// is left alone. The message says what was not removed and why.
StepOutcome installFiles(const InstallRequest &request, SetupHost &host, CopyView &view);

// Step 3's "Дальше": the shortcuts, all or none.
StepOutcome makeShortcuts(const std::vector<AnsiShortcutCall> &calls, SetupHost &host);

} // namespace zolvan::installer
