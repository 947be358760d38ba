// A folder of random name, made afresh for one run of an elevated setup
// program, that only SYSTEM and the administrators may use: what the program
// writes there and then loads or runs (the shortcut library, the removal
// script) is out of reach of every other process. No file that was there
// before is ever used.
#pragma once

#include "common/win/owner.h"

#include <string>
#include <string_view>
#include <vector>

namespace zolvan::setup {

class PrivateFolder {
public:
    // Made in `parentDir`, a folder other users may add to but not change
    // what an administrator made there (the Windows folder's Temp). Held
    // open until it is removed or kept, so that it cannot be renamed or
    // replaced, and refused when it turns out to be a link to another place.
    // Throws win::Failure naming the folder and the system's reason.
    explicit PrivateFolder(const std::string &parentDir);
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;
    // Removes the folder with what was made in it, unless kept.
    ~PrivateFolder();

    // Letters and digits only.
    const std::string &name() const { return name_; }
    // parentDir\name, without a trailing "\".
    const std::string &path() const { return path_; }

    // A new file in the folder, open to no one else until the handle goes.
    // Throws win::Failure naming it.
    win::FileHandle createFile(std::string_view fileName);
    // Deletes the files made here and the folder itself; what cannot go yet
    // (a library still loaded) stays.
    void remove();
    // Lets go of the folder without removing it: another process (the
    // removal script) removes it later.
    void keep();

private:
    std::string name_;
    std::string path_;
    win::FileHandle handle_;
    std::vector<std::string> files_;
};

} // namespace zolvan::setup
