// The program folder: taken only on a path no one but the administrators
// can change, an existing one only when they alone can change it, each new
// level made with permissions like Program Files'; held open from then until
// the installer ends, so that it cannot be renamed or replaced while the
// installer writes into it and records it.
#pragma once

#include <windows.h>

#include "common/win/owner.h"

#include <optional>
#include <string>
#include <variant>

namespace zolvan::setup {

class DestinationFolder {
public:
    // Throws Refusal naming `path` when a folder above it, or above the
    // first level still to be made, lets someone else take it away and put
    // their own in its place (links followed as well as not);
    // win::Failure when one's permissions cannot be read.
    static void checkPath(const std::string &path);
    // The existing folder `path`. Throws Refusal naming it when someone else
    // owns it or may change it, or when it is a link to another place;
    // win::Failure when its permissions cannot be read. A file of that name
    // is not looked into: writing into it fails later, with its own message.
    static DestinationFolder existing(const std::string &path);
    // The same, with the refusal's reason in the user's words ("ее может
    // изменить ...") in place of the folder; for an old program folder
    // that the program is to be removed from.
    static std::variant<DestinationFolder, std::string> tryHold(const std::string &path);
    // The existing folder `path` held as a program folder is, and judged
    // whole while it is held: a plain folder, refused as existing() refuses
    // it and on a path checkPath() accepts; or why not, in the user's words
    // (as tryHold gives them), for a folder a program is to be removed from.
    static std::variant<DestinationFolder, std::string> holdWhole(const std::string &path);
    // One new level of a program folder, with its permissions; false when
    // one of that name appeared meanwhile. Throws win::Failure naming it.
    static bool createLevel(const std::string &path);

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

} // namespace zolvan::setup
