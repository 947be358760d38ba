/*
 * Asks for the running executable's full path, doubling the buffer until the path fits. It then
 * cuts the path at the last separator.
 */
#include "common/win/program_folder.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

namespace zolvan::win {

std::string programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) {
            throw Failure("Не удалось узнать путь к программе: " + systemErrorText(GetLastError()));
        }
        // A length equal to the buffer size means the path was cut short.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2); // truncated: long paths exceed MAX_PATH
    }
    // With no separator the whole path is erased, which yields an empty string.
    path.erase(path.find_last_of(L"\\/") == std::wstring::npos ? 0 : path.find_last_of(L"\\/"));
    return narrow(path);
}

} // namespace zolvan::win
