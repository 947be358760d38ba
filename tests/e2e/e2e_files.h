// Files and folders as the end-to-end tests see them from inside Wine.
#pragma once

#include "common/win/owner.h"
#include "tests/driver/wait.h"

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zolvan::e2e {

std::filesystem::path fsPath(const std::string &utf8);

// The build folders come as Linux paths; Wine shows them on drive Z:.
std::string windowsPath(std::string linuxPath);

// The folder of the running test program, beside the programs under test.
std::string ownFolder();

// Where a screenshot named `name` goes: the folder of this test program's
// pictures, made if missing.
std::string screenshotPath(const std::string &name);
// A window as it is now, painted at once so that a text set just before
// shows, saved as the screenshot `name`.
void photograph(HWND window, const std::string &name);
// The whole screen as the failed test `testName` left it, so that a box over
// a window shows too; the error output says where it went and what else is
// `kept` for diagnosis.
void photographFailure(const std::string &testName, const std::string &kept);

// A known folder of the user (Documents, Desktop...), made if missing.
std::string knownFolder(REFKNOWNFOLDERID id);

bool exists(const std::string &path);
// The whole file; empty when it cannot be read. Only for files no program
// writes at the time: it may catch a file half written, and while it reads,
// a program cannot replace the file.
std::string readBytes(const std::string &path);
void writeBytes(const std::string &path, const std::string &bytes);

// The names in a folder, sorted; none when it cannot be read.
std::vector<std::string> folderEntries(const std::string &folder);
// Read-only files cannot be deleted: their attributes go first.
void clearAttributesIn(const std::string &folder);

// A folder a test installs into besides the usual one, removed with all it
// holds at the test's end whatever became of it.
class FolderRemovedAtEnd {
public:
    explicit FolderRemovedAtEnd(std::string folder) : folder_(std::move(folder)) {}
    FolderRemovedAtEnd(const FolderRemovedAtEnd &) = delete;
    FolderRemovedAtEnd &operator=(const FolderRemovedAtEnd &) = delete;
    ~FolderRemovedAtEnd();

private:
    std::string folder_;
};

// The whole file, read through a handle that lets nobody write meanwhile;
// nothing when the file is missing or a program still has it open for
// writing. Poll it only once the writer has opened the file (or is done with
// it): an open that comes first makes the writer's own open fail.
std::optional<std::string> readSettled(const std::string &path);

// A file held open for reading without write sharing, as a program that
// reads it holds it: no program can write it while this lives.
class HeldFile {
public:
    // Waits until no program has the file open for writing; throws
    // win::Failure naming the file when it is still written at the deadline
    // or cannot be opened at all.
    explicit HeldFile(const std::string &path, driver::Timeout timeout = driver::kDefaultTimeout);

private:
    win::FileHandle handle_;
};

} // namespace zolvan::e2e
