#include "e2e_files.h"

#include "win/wide.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace zolvan::e2e {

namespace fs = std::filesystem;

fs::path fsPath(const std::string &utf8) {
    return fs::path(win::widen(utf8));
}

std::string windowsPath(std::string linuxPath) {
    std::replace(linuxPath.begin(), linuxPath.end(), '/', '\\');
    return "Z:" + linuxPath;
}

std::string ownFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return win::narrow(fs::path(path).parent_path().wstring());
}

std::string screenshotPath(const std::string &name) {
    const std::string folder = windowsPath(ZOLVAN_E2E_SCREENSHOT_DIR);
    fs::create_directories(fsPath(folder));
    return folder + "\\" + name + ".bmp";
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

} // namespace zolvan::e2e
