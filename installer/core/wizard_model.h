// The wizard's rules without its windows: where each button leads, what the
// step windows show, which files step 2 writes in which order around the
// progress bar, and what is opened after "Finish".
#pragma once

#include "setup/install_layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolvan::installer {

enum class Step { Licence = 1, Destination = 2, Shortcuts = 3, Finish = 4 };

inline constexpr std::string_view kProductTitle = "ZOLVAN v 1.0";
// The caption of a second copy's message box.
inline constexpr std::string_view kSecondCopyCaption = "Setup";
inline constexpr std::string_view kSecondCopyText = "Уже запущена одна версия программы установки!";

// "Установка  ZOLVAN v 1.0 Шаг N", two spaces after the first word.
std::string stepCaption(Step step);

enum class StepButton { Exit, Back, Forward };

// The step a button leads to; nothing when it ends the installer (every exit
// button, and "Finish"). Throws std::logic_error for a button the step lacks.
std::optional<Step> target(Step from, StepButton button);

// Step 1: "Дальше" stays disabled until "Принимаю"; a fresh step 1 starts
// unaccepted again.
class LicenceAcceptance {
public:
    void accept() { accepted_ = true; }
    bool nextEnabled() const { return accepted_; }

private:
    bool accepted_ = false;
};

// The licence as shown, from the bytes of its payload item: line by line (a
// line ends at CR LF or at the end of the text), each line followed by CR LF,
// decoded from Windows-1251. The zero bytes that close the item are not shown.
std::string licenceText(std::string_view itemBytes);

// "Доступно: N Mb", N the free megabytes rounded to a whole number (halves
// away from zero); 0 when the query failed.
std::string freeSpaceText(std::uint64_t freeBytes);

inline constexpr std::string_view kCopyingText = "Копирование файла: ";

// One action of step 2's copying, in order. Seven StepProgress in all.
struct CopyAction {
    enum class Kind {
        StartRun,     // progressPos = 20
        StepProgress, // paint, advance, refresh the file label, pause
        ShowCopying,  // Label4 = kCopyingText
        ShowFile,     // Label5 = path ("" at the end)
        Extract,      // write payload item under path's temporary name
        Register,     // the registry plan for the destination
        PlaceLibrary, // payload item as the new file path, unless there is one
        PutInPlace,   // the written file renamed to path
    };
    Kind kind;
    std::optional<setup::PayloadItem> item;
    std::string path;
    bool operator==(const CopyAction &) const = default;
};

// Every file is written whole before any takes its place; then the
// installation is registered, so that nothing is placed without an entry
// that removes it, and the uninstaller is the first file placed.
std::vector<CopyAction> copyPlan(std::string_view destDir, std::string_view systemDir);

struct FinishOptions {
    bool readMe = false;
    bool runProgram = false;
};

// What is opened through the shell after "Finish", in order: the readme,
// then the calculator.
std::vector<std::string> finishOpenings(const FinishOptions &ticked, std::string_view destDir);

} // namespace zolvan::installer
