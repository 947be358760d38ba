// The program folder: taken only as a full path on a fixed drive of this
// computer, never a folder of the system's own or one holding another
// program's files, on a path no one but the administrators can change, an
// existing one only when they alone can change it, each new level made with
// permissions like Program Files'. Held open from then until the setup
// program lets go of it, so that it cannot be renamed or replaced while the
// program writes into it, records it or removes an old copy from it, and
// judged again, whole, once held.
#pragma once

#include <windows.h>

#include "common/win/owner.h"
#include "setup/destination.h"

#include <string>
#include <string_view>
#include <vector>

namespace zolvan::setup {

class DestinationFolder {
public:
    // Whether the program may go into `path`, as it is now: its form, its
    // drive, the system's own folders, a file of that name, another
    // program's files in it, its owner and permissions, and the folders
    // above it or above its first level still to be made (links followed
    // as well as not). Gives it with those levels. Throws Refusal naming
    // `path`; what cannot be judged is refused too.
    static Destination judge(const std::string &path);
    // The existing folder `path`, held, then judged again, by the same
    // judgement, through the handle held: the final word, as the path may
    // have changed since it was typed. Throws Refusal naming it, and holds
    // nothing then.
    static DestinationFolder hold(const std::string &path);
    // An old program folder, held and judged as a destination is, for the
    // program to be removed from it.
    static DestinationFolder holdForRemoval(const std::string &path);
    // One new level of a program folder, with its permissions; false when
    // one of that name appeared meanwhile. Throws win::Failure naming it.
    static bool createLevel(const std::string &path);

    DestinationFolder(DestinationFolder &&) noexcept = default;
    DestinationFolder &operator=(DestinationFolder &&) noexcept = default;

    // Deletes the file `name` in this folder, whatever its attributes,
    // through a handle of its own that is checked to lie in this folder; a
    // file that is not there is no failure. Throws win::Failure naming it.
    void deleteFile(std::string_view name);
    // The names in this folder, read through its handle. Throws
    // win::Failure naming it.
    std::vector<std::string> names() const;
    // Removes this folder when it is empty and lets go of it; else gives
    // what it still holds, and lets go of it all the same. Throws
    // win::Failure naming it.
    std::vector<std::string> removeIfEmpty();

private:
    DestinationFolder(std::string path, win::FileHandle handle)
        : path_(std::move(path)), handle_(std::move(handle)) {}
    static DestinationFolder held(const std::string &path, DWORD access);

    std::string path_;
    win::FileHandle handle_;
};

// What the installer writes into the program folder gets the same
// permissions as the folder: full control for SYSTEM and the administrators,
// read and run for the users, nothing passed on from the folders above.
const SECURITY_ATTRIBUTES &programFileSecurity();

} // namespace zolvan::setup
