// The installer's writes on this machine: each of the setup's system calls,
// one at a time, for the transactions of installer/core to journal and undo.
#pragma once

#include <windows.h>

#include "installer/app/carried_toolkit.h"
#include "setup/win/destination_folder.h"
#include "installer/core/transaction.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zolvan::installer {

using ToolkitSource = std::function<const CarriedToolkit &()>;

class SystemSetupHost : public SetupHost {
public:
    // `toolkit` gives the carried shortcut library, loading it at its first use.
    explicit SystemSetupHost(ToolkitSource toolkit) : toolkit_(std::move(toolkit)) {}

    bool createFolder(const std::string &path) override;
    void writePayload(setup::PayloadItem item, const std::string &temporary,
                      const std::string &target, FilePlace place) override;
    void moveFile(const std::string &from, const std::string &to) override;
    void createKey(const std::string &key) override;
    void setValue(const std::string &key, const std::string &name,
                  const std::string &text) override;
    void makeShortcut(const AnsiShortcutCall &call) override;

    void deleteFile(const std::string &path) override;
    void removeFolder(const std::string &path) override;
    void deleteKey(const std::string &key) override;
    void deleteValue(const std::string &key, const std::string &name) override;
    void restoreValue(const std::string &key, const std::string &name,
                      const StoredValue &value) override;
    void restoreFile(const std::string &path, const std::string &bytes) override;

    bool exists(const std::string &path) override;
    std::optional<std::string> readFile(const std::string &path) override;
    bool keyExists(const std::string &key) override;
    std::optional<StoredValue> readValue(const std::string &key, const std::string &name) override;
    std::string shortcutFile(const AnsiShortcutCall &call) override;
    std::vector<std::string> shortcutFiles() override;
    bool sameFolder(const std::string &a, const std::string &b) override;

    void hold(const std::string &folder) override;
    void letGo() override;
    void holdOld(const std::string &folder) override;
    void deleteInOld(const std::string &name) override;
    std::vector<std::string> removeOld() override;
    void letGoOfOld() override;

private:
    ToolkitSource toolkit_;
    std::optional<setup::DestinationFolder> held_;
    std::optional<setup::DestinationFolder> old_;
};

// The host the worker writes through. The shipped installer gets a
// SystemSetupHost; a test build of it links another definition, one that
// fails a chosen write, so that no such seam is in what users run.
std::unique_ptr<SetupHost> makeSetupHost(ToolkitSource toolkit);

} // namespace zolvan::installer
