/*
 * Turns the layout constants into plans: file paths in the destination, their temporary and backup
 * names, shortcut calls and removals, and registry writes grouped by key. It also reads the
 * install folder back from an uninstall command. Each function computes its result from its
 * arguments and the constant tables only, with no system calls.
 */
#include "setup/install_layout.h"

#include <algorithm>
#include <stdexcept>

namespace zolvan::setup {

// Plain concatenation with no separator added, so the separator must come from `folder` or from
// the name constant.
std::string joinPath(std::string_view folder, std::string_view nameConstant) {
    std::string path(folder);
    path += nameConstant;
    return path;
}

std::string defaultDestDir(std::string_view programFilesFolder) {
    return joinPath(programFilesFolder, kProductFolder);
}

std::string destDirFromPickedFolder(std::string_view picked) {
    return joinPath(picked, kProductFolder);
}

// Removes at most one backslash: "C:\" becomes "C:", and "D:\Apps\\" becomes "D:\Apps\".
std::string trimOneTrailingSeparator(std::string_view folder) {
    if (folder.ends_with('\\')) {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

// Linear search. An item missing from `kPayload` throws `out_of_range` naming its number instead
// of returning an entry.
const PayloadEntry &payloadEntry(PayloadItem item) {
    const auto found = std::ranges::find(kPayload, item, &PayloadEntry::item);
    if (found == kPayload.end()) {
        throw std::out_of_range("payload item " + std::to_string(static_cast<int>(item)) +
                                " is not part of the installation");
    }
    return *found;
}

// Only entries flagged `copiedToDestDir`, in `kPayload` order.
std::vector<PayloadWrite> destDirWrites(std::string_view destDir) {
    std::vector<PayloadWrite> writes;
    for (const PayloadEntry &entry : kPayload) {
        if (entry.copiedToDestDir) {
            writes.push_back({entry.item, joinPath(destDir, entry.fileName)});
        }
    }
    return writes;
}

// Two names per written file, temporary then backup, so N written files give 2N paths.
std::vector<std::string> workFiles(std::string_view folder) {
    std::vector<std::string> files;
    for (const PayloadWrite &write : destDirWrites(folder)) {
        for (const std::string_view suffix : {kTemporarySuffix, kBackupSuffix}) {
            files.push_back(write.path + std::string(suffix));
        }
    }
    return files;
}

std::vector<ShortcutCall> shortcutCalls(const ShortcutOptions &ticked, std::string_view destDir) {
    // The final `return false` covers a value outside the three named options.
    const auto isTicked = [&ticked](ShortcutOption option) {
        switch (option) {
        case ShortcutOption::Desktop:
            return ticked.desktop;
        case ShortcutOption::Programs:
            return ticked.programs;
        case ShortcutOption::Startup:
            return ticked.startup;
        }
        return false;
    };
    std::vector<ShortcutCall> calls;
    // Places are visited in `kShortcutPlaces` order. Every call gets the same name and arguments,
    // pointing to the calculator in `destDir`.
    for (const ShortcutPlace &place : kShortcutPlaces) {
        if (isTicked(place.option)) {
            calls.push_back({place.folder, kShortcutName, joinPath(destDir, kCalculatorFile),
                             kShortcutArguments});
        }
    }
    return calls;
}

// One removal per place, whatever was ticked, so every place's shortcut is covered.
std::array<ShortcutRemoval, kShortcutPlaces.size()> shortcutRemovals() {
    std::array<ShortcutRemoval, kShortcutPlaces.size()> removals;
    std::ranges::transform(kShortcutPlaces, removals.begin(), [](const ShortcutPlace &place) {
        return ShortcutRemoval{place.folder, kShortcutName};
    });
    return removals;
}

std::vector<RegistryKeyWrite> registryPlan(std::string_view destDir) {
    std::vector<RegistryKeyWrite> plan;
    for (const RegistryValueRule &rule : kRegistryValues) {
        // A new key write starts only when the key differs from the previous rule's. Rules for one
        // key must therefore be adjacent: keys A, B, A give three writes.
        if (plan.empty() || plan.back().key != rule.key) {
            plan.push_back({rule.key, {}});
        }
        std::string data;
        switch (rule.data) {
        case RegistryData::Text:
            data = rule.text;
            break;
        case RegistryData::DestDirPath:
            data = joinPath(destDir, rule.text);
            break;
        case RegistryData::QuotedDestDirPath:
            data = "\"" + joinPath(destDir, rule.text) + "\"";
            break;
        }
        plan.back().values.push_back({rule.name, std::move(data)});
    }
    return plan;
}

std::optional<std::string> installFolderOfEntry(std::string_view uninstallString) {
    // Strips one enclosing pair of quotes. A lone quote stays and is rejected below by the quote
    // search.
    if (uninstallString.size() >= 2 && uninstallString.front() == '"' &&
        uninstallString.back() == '"') {
        uninstallString = uninstallString.substr(1, uninstallString.size() - 2);
    }
    if (!uninstallString.ends_with(kUninstallerFile) ||
        uninstallString.find('"') != std::string_view::npos) {
        return std::nullopt;
    }
    // What precedes the uninstaller's file name is returned as the folder, in its own spelling.
    uninstallString.remove_suffix(kUninstallerFile.size());
    return std::string(uninstallString);
}

PayloadWrite systemLibraryWrite(std::string_view systemDir) {
    return {PayloadItem::Toolkit, joinPath(systemDir, kToolkitFile)};
}

} // namespace zolvan::setup
