// For a test build of the installer only: the system's calls, but the write
// whose number the environment variable ZOLVAN_FAIL_AT_WRITE gives fails as
// a full disk would, before it changes anything. Counted over the whole
// run of the worker: folders, files, renames, registry keys and values,
// shortcuts.
#include "installer/app/setup_host.h"

#include "common/win/system_error.h"

#include <cstdlib>

namespace zolvan::installer {
namespace {

class FaultySetupHost : public SystemSetupHost {
public:
    FaultySetupHost(ToolkitSource toolkit, long failAt)
        : SystemSetupHost(std::move(toolkit)), failAt_(failAt) {}

    bool createFolder(const std::string &path) override {
        write("папка " + path);
        return SystemSetupHost::createFolder(path);
    }
    void writePayload(setup::PayloadItem item, const std::string &temporary,
                      const std::string &target, FilePlace place) override {
        write("файл " + target);
        SystemSetupHost::writePayload(item, temporary, target, place);
    }
    void moveFile(const std::string &from, const std::string &to) override {
        write("переименование " + from);
        SystemSetupHost::moveFile(from, to);
    }
    void createKey(const std::string &key) override {
        write("раздел реестра " + key);
        SystemSetupHost::createKey(key);
    }
    void setValue(const std::string &key, const std::string &name,
                  const std::string &text) override {
        write("значение реестра " + key + "\\" + name);
        SystemSetupHost::setValue(key, name, text);
    }
    void makeShortcut(const AnsiShortcutCall &call) override {
        write("ярлык " + shortcutFile(call));
        SystemSetupHost::makeShortcut(call);
    }

private:
    void write(const std::string &what) {
        if (++writes_ == failAt_) {
            throw win::Failure("Сбой записи " + std::to_string(writes_) + " для проверки (" + what +
                               "): " + win::systemErrorText(ERROR_DISK_FULL) + ".");
        }
    }

    long failAt_;
    long writes_ = 0;
};

} // namespace

std::unique_ptr<SetupHost> makeSetupHost(ToolkitSource toolkit) {
    const char *failAt = std::getenv("ZOLVAN_FAIL_AT_WRITE");
    return std::make_unique<FaultySetupHost>(std::move(toolkit),
                                             failAt ? std::strtol(failAt, nullptr, 10) : 0);
}

} // namespace zolvan::installer
