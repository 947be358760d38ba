// The installer's error for a failed system call on a file or folder: what
// failed, the path and the system's reason.
#pragma once

#include <windows.h>

#include "common/win/message_box.h"

#include <stdexcept>
#include <string>

namespace zolvan::installer {

inline std::runtime_error setupError(const std::string &what, const std::string &path,
                                     DWORD error) {
    return std::runtime_error(what + " \"" + path + "\": " + win::systemErrorText(error) + ".");
}

} // namespace zolvan::installer
