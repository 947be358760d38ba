#include "common/win/system_error.h"

#include "common/win/owner.h"
#include "common/win/wide.h"

#include <utility>

namespace zolvan::win {

std::string systemErrorText(DWORD error) {
    if (error == ERROR_SUCCESS) {
        return "система не сообщила причину"; // not its text for 0, "completed successfully"
    }
    LocalMemory<wchar_t *> buffer;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(buffer.put()), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer.get(), length) : std::wstring();
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    std::string result = narrow(text);
    if (result.empty()) {
        // Without a text the code is what the user can look up: a COM failure
        // (HRESULT, the top bit set) is written in hex, as it is listed.
        if (error & 0x80000000u) {
            std::string hex = "00000000";
            for (auto [value, i] = std::pair{error, hex.size()}; i-- > 0; value >>= 4) {
                hex[i] = "0123456789ABCDEF"[value & 0xF];
            }
            return "ошибка 0x" + hex;
        }
        result = "ошибка " + std::to_string(error);
    }
    return result;
}

Failure systemFailure(std::string_view what, std::string_view path, DWORD error) {
    return Failure(std::string(what) + " \"" + std::string(path) + "\": " + systemErrorText(error) +
                   ".");
}

Failure systemFailure(std::string_view what, DWORD error) {
    return Failure(std::string(what) + ": " + systemErrorText(error) + ".");
}

} // namespace zolvan::win
