/*
 * Turns the wizard's rules into plain values for the windows to apply: step captions, where each
 * button leads, the licence text as shown, the free-space label, the ordered copying actions of
 * step 2 and the paths opened after the last step. Each function depends only on its arguments and
 * the setup layout functions it calls, so a window can ask for a result at any moment and in any
 * order.
 */
#include "installer/core/wizard_model.h"

#include "common/encoding.h"

#include <cmath>
#include <stdexcept>

namespace zolvan::installer {

std::string stepCaption(Step step) {
    return "Установка  " + std::string(kProductTitle) + " Шаг " +
           std::to_string(static_cast<int>(step));
}

// Exit and Back break out of the switch on the step that lacks them (Exit on Finish, Back on
// Licence) and so reach the throw; Forward never throws, and on Finish it ends the installer.
std::optional<Step> target(Step from, StepButton button) {
    switch (button) {
    case StepButton::Exit:
        if (from != Step::Finish) {
            return std::nullopt;
        }
        break;
    case StepButton::Back:
        if (from != Step::Licence) {
            return static_cast<Step>(static_cast<int>(from) - 1);
        }
        break;
    case StepButton::Forward:
        if (from == Step::Finish) {
            return std::nullopt;
        }
        return static_cast<Step>(static_cast<int>(from) + 1);
    }
    throw std::logic_error("step " + std::to_string(static_cast<int>(from)) +
                           " has no such button");
}

std::string licenceText(std::string_view itemBytes) {
    // Every closing zero goes first, so "one\r\n\0\0" is read as "one\r\n" and yields no empty
    // extra line.
    while (!itemBytes.empty() && itemBytes.back() == '\0') {
        itemBytes.remove_suffix(1);
    }
    std::string text;
    while (!itemBytes.empty()) {
        const std::size_t end = itemBytes.find("\r\n");
        text += cp1251ToUtf8(itemBytes.substr(0, end));
        text += "\r\n";
        // When no CR LF remains, the whole rest is one last line and the view empties, so
        // "one\r\ntwo" gives "one\r\ntwo\r\n" while "one\r\ntwo\r\n" gains nothing more.
        itemBytes.remove_prefix(end == std::string_view::npos ? itemBytes.size() : end + 2);
    }
    return text;
}

std::string freeSpaceText(std::uint64_t freeBytes) {
    // For example, 1572864 bytes give exactly 1.5, which std::round takes to 2; the cast to an
    // integer comes only after rounding.
    const double megabytes = static_cast<double>(freeBytes) / 1048576.0;
    return "Доступно: " + std::to_string(static_cast<std::uint64_t>(std::round(megabytes))) + " Mb";
}

std::vector<CopyAction> copyPlan(std::string_view destDir, std::string_view systemDir) {
    using Kind = CopyAction::Kind;
    std::vector<CopyAction> plan = {{Kind::StartRun, std::nullopt, {}},
                                    {Kind::StepProgress, std::nullopt, {}},
                                    {Kind::StepProgress, std::nullopt, {}},
                                    {Kind::ShowCopying, std::nullopt, {}}};
    const std::vector<setup::PayloadWrite> writes = setup::destDirWrites(destDir);
    bool first = true;
    for (const setup::PayloadWrite &write : writes) {
        plan.push_back({Kind::ShowFile, std::nullopt, write.path});
        // The first file gets no bar step before its extraction; with the five writes the test
        // expects, this adds four steps to the two at the start and the one at the end.
        if (!first) {
            plan.push_back({Kind::StepProgress, std::nullopt, {}});
        }
        plan.push_back({Kind::Extract, write.item, write.path});
        first = false;
    }
    plan.push_back({Kind::Register, std::nullopt, std::string(destDir)});
    const setup::PayloadWrite library = setup::systemLibraryWrite(systemDir);
    plan.push_back({Kind::PlaceLibrary, library.item, library.path});
    const auto isUninstaller = [](const setup::PayloadWrite &write) {
        return write.item == setup::PayloadItem::Uninstaller;
    };
    // Two passes over the same writes: first the uninstaller, then every other file in its written
    // order.
    for (const bool uninstaller : {true, false}) {
        for (const setup::PayloadWrite &write : writes) {
            if (isUninstaller(write) == uninstaller) {
                plan.push_back({Kind::PutInPlace, std::nullopt, write.path});
            }
        }
    }
    plan.push_back({Kind::ShowFile, std::nullopt, {}});
    plan.push_back({Kind::StepProgress, std::nullopt, {}});
    return plan;
}

std::vector<std::string> finishOpenings(const FinishOptions &ticked, std::string_view destDir) {
    std::vector<std::string> openings;
    if (ticked.readMe) {
        openings.push_back(setup::joinPath(destDir, setup::kReadmeFile));
    }
    if (ticked.runProgram) {
        openings.push_back(setup::joinPath(destDir, setup::kCalculatorFile));
    }
    return openings;
}

} // namespace zolvan::installer
