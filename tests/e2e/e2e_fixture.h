// What every end-to-end test does around its own steps. ctest gives each
// test program a lane of its own (a Wine prefix and a display): the test gets
// a fresh folder, and when it fails, the display as it was is photographed
// before anything is closed, and its folder is kept.
#pragma once

#include "common/win/wide.h"
#include "tests/driver/message_box.h"
#include "tests/e2e/e2e_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zolvan::e2e {

class EndToEndTest : public ::testing::Test {
protected:
    // Names the test and makes its folder under workRoot(), emptied of what
    // an earlier run left there.
    void SetUp() override {
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds "/", which no folder name may.
        std::replace(name_.begin(), name_.end(), '/', '-');
        folder_ = workRoot() + "\\" + name_;
        clearAttributesIn(folder_);
        std::filesystem::remove_all(fsPath(folder_));
        std::filesystem::create_directories(fsPath(folder_));
    }

    // The picture first, while what failed still shows; then endTest(); the
    // folder goes last, once no program of the test holds a file in it, and
    // only when the test passed.
    void TearDown() override {
        if (HasFailure()) {
            photographFailure(name_, keptFolder());
        }
        endTest();
        if (!HasFailure() && !folder_.empty()) {
            clearAttributesIn(folder_);
            std::error_code ignored;
            std::filesystem::remove_all(fsPath(folder_), ignored);
        }
    }

    // Where the tests' folders lie: the test program's own work folder in the
    // build tree unless the fixture says otherwise.
    virtual std::string workRoot() const { return windowsPath(ZOLVAN_E2E_WORK_DIR); }

    // Ends the programs the test started and undoes what it changed outside
    // its folder.
    virtual void endTest() {}

    // The next message box of the process `pid`; throws when none comes.
    static driver::MessageBoxView nextBoxOf(DWORD pid) {
        auto box = driver::waitForMessageBox(pid);
        if (!box) {
            throw std::runtime_error("no message box appeared");
        }
        return *box;
    }

    std::string name_;   // the test's, fit for a file name
    std::string folder_; // the test's own

private:
    // The build tree is drive Z:; any other folder lies in the lane's prefix,
    // which stays after the run until the next one.
    std::string keptFolder() const {
        if (folder_.starts_with("Z:")) {
            return folder_;
        }
        wchar_t prefix[MAX_PATH] = {};
        const DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) {
            return folder_ + " (in the lane's prefix)";
        }
        return folder_ + " (in the Wine prefix " + win::narrow(prefix) + ")";
    }
};

} // namespace zolvan::e2e
