// Files and folders as the end-to-end tests see them from inside Wine.
#pragma once

#include <filesystem>
#include <string>

namespace zolvan::e2e {

std::filesystem::path fsPath(const std::string &utf8);

// The build folders come as Linux paths; Wine shows them on drive Z:.
std::string windowsPath(std::string linuxPath);

// The folder of the running test program, beside the programs under test.
std::string ownFolder();

// Where a screenshot named `name` goes (the folder is made if missing).
std::string screenshotPath(const std::string &name);

bool exists(const std::string &path);
// The whole file; empty when it cannot be read.
std::string readBytes(const std::string &path);
void writeBytes(const std::string &path, const std::string &bytes);

} // namespace zolvan::e2e
