// The program folder: an existing one is taken only when no one but the
// administrators can change it, a new one is made with permissions like
// Program Files', and either is held open from then until the installer
// ends, so that it cannot be renamed or replaced while the installer writes
// into it and records it.
#pragma once

#include <windows.h>

#include "common/win/owner.h"

#include <string>

namespace zolvan::installer {

class DestinationFolder {
public:
    // The existing folder `path`. Throws Refusal naming it when someone else
    // owns it or may change it, or when it is a link to another place;
    // win::Failure when its permissions cannot be read. A file of that name
    // is not looked into: writing into it fails later, with its own message.
    static DestinationFolder existing(const std::string &path);
    // Makes `path`, each missing level with the program folder's
    // permissions, and then holds it as `existing` does. Throws win::Failure
    // naming the level that could not be made.
    static DestinationFolder create(const std::string &path);

    DestinationFolder(DestinationFolder &&) noexcept = default;
    DestinationFolder &operator=(DestinationFolder &&) noexcept = default;

private:
    explicit DestinationFolder(win::FileHandle handle) : handle_(std::move(handle)) {}

    win::FileHandle handle_;
};

// What the installer writes into the program folder gets the same
// permissions as the folder: full control for SYSTEM and the administrators,
// read and run for the users, nothing passed on from the folders above.
const SECURITY_ATTRIBUTES &programFileSecurity();

} // namespace zolvan::installer
