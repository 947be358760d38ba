/*
 * Helpers the end-to-end tests use for files, folders and screenshots inside Wine: path
 * conversion, whole-file reads and writes, sorted folder listings and cleanup. Reads that must not
 * race a writer go through openAgainstWriters, which shares reading only. While another handle
 * writes, that open fails with a sharing violation, so readSettled returns nothing and HeldFile
 * retries until the writer is gone.
 */
#include "tests/e2e/e2e_files.h"

#include "common/win/file_bytes.h"
#include "common/win/program_folder.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "tests/driver/screenshot.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace zolvan::e2e {

namespace fs = std::filesystem;

namespace {

// Fails while another handle may write: its sharing did not allow ours to
// deny writing.
win::FileHandle openAgainstWriters(const std::string &path) {
    // OPEN_EXISTING makes a missing file fail too, with an error other than
    // ERROR_SHARING_VIOLATION, so HeldFile stops waiting for it.
    return win::FileHandle(CreateFileW(win::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

fs::path fsPath(const std::string &utf8) {
    return fs::path(win::widen(utf8));
}

std::string windowsPath(std::string linuxPath) {
    std::replace(linuxPath.begin(), linuxPath.end(), '/', '\\');
    return "Z:" + linuxPath;
}

std::string ownFolder() {
    return win::programFolder();
}

std::string screenshotPath(const std::string &name) {
    // One folder per test program: programs running side by side each
    // convert their own pictures only.
    wchar_t program[MAX_PATH] = {};
    // A null module names the running test program; its stem, without folder or extension, names
    // the picture folder.
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::string folder = windowsPath(ZOLVAN_E2E_SCREENSHOT_DIR) + "\\" +
                               win::narrow(fs::path(program).stem().wstring());
    fs::create_directories(fsPath(folder));
    return folder + "\\" + name + ".bmp";
}

void photograph(HWND window, const std::string &name) {
    // Invalidating, erasing and updating now, children included, paints the window synchronously
    // before the capture reads it.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    driver::saveScreenshot(window, screenshotPath(name));
}

void photographFailure(const std::string &testName, const std::string &kept) {
    const std::string shot = screenshotPath("failed-" + testName);
    try {
        // A failed capture is only reported, so TearDown still goes on to endTest() and the
        // message below still names the intended path.
        driver::saveScreenshot(GetDesktopWindow(), shot);
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
    }
    std::cerr << "kept for diagnosis: " << kept << " and " << shot << '\n';
}

std::string knownFolder(REFKNOWNFOLDERID id) {
    win::CoTaskMemory<wchar_t *> path;
    if (const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, path.put());
        FAILED(result)) {
        // The HRESULT is passed through as the error code for systemFailure.
        throw win::systemFailure("no known folder", static_cast<DWORD>(result));
    }
    return win::narrow(path.get());
}

bool exists(const std::string &path) {
    return GetFileAttributesW(win::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string readBytes(const std::string &path) {
    std::ifstream file(fsPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string &path, const std::string &bytes) {
    std::ofstream(fsPath(path), std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> folderEntries(const std::string &folder) {
    std::vector<std::string> names;
    std::error_code error;
    // An error ends the loop without throwing, so an unreadable folder yields only the names read
    // before it.
    for (fs::directory_iterator it(fsPath(folder), error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        names.push_back(win::narrow(it->path().filename().wstring()));
    }
    std::ranges::sort(names);
    return names;
}

void clearAttributesIn(const std::string &folder) {
    std::error_code error;
    for (fs::directory_iterator it(fsPath(folder), error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        // Only the folder's direct entries are changed, and a failure to change one is ignored.
        SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

FolderRemovedAtEnd::~FolderRemovedAtEnd() {
    // A destructor must not throw, so removal errors go into an ignored error_code.
    clearAttributesIn(folder_);
    std::error_code ignored;
    fs::remove_all(fsPath(folder_), ignored);
}

std::optional<std::string> readSettled(const std::string &path) {
    const win::FileHandle file = openAgainstWriters(path);
    if (!file) {
        return std::nullopt;
    }
    return win::readToEnd(file.get());
}

HeldFile::HeldFile(const std::string &path, driver::Timeout timeout) {
    DWORD error = 0;
    driver::waitUntil(
        [&] {
            // Each attempt replaces handle_, and the error of the last attempt is kept to name the
            // failure below.
            handle_ = openAgainstWriters(path);
            error = GetLastError();
            // Only a writer's handle is worth waiting for.
            return handle_ || error != ERROR_SHARING_VIOLATION;
        },
        timeout);
    if (!handle_) {
        throw win::systemFailure("cannot hold against writers", path, error);
    }
}

} // namespace zolvan::e2e
