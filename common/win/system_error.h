// The one way a failure travels through the Windows side of the programs: a
// Failure, thrown where a system call fails, holding the user's whole text
// (what failed, where, and the system's reason). It is caught and shown
// where the user's action began: a window's handler or the program's main.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace zolvan::win {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's text for an error code (GetLastError(), a registry call's
// result, a COM call's HRESULT), in the user's language, without a closing
// full stop; "ошибка <code>" where the system has none.
std::string systemErrorText(DWORD error);

// "<what> "<path>": <the system's reason>."
Failure systemFailure(std::string_view what, std::string_view path, DWORD error);

// "<what>: <the system's reason>." for a failure that names no path.
Failure systemFailure(std::string_view what, DWORD error);

} // namespace zolvan::win
