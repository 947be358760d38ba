#include "common/win/system_folders.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

namespace zolvan::win {
namespace {

// A call that fills a buffer of a given size and answers with the length,
// or with the size it needs when the buffer is short.
template <class Query> std::string askFolder(const char *what, Query query) {
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const UINT length = query(folder.data(), UINT(folder.size()));
        if (length == 0) {
            throw systemFailure(std::string("Не удалось узнать ") + what, GetLastError());
        }
        if (length < folder.size()) {
            folder.resize(length);
            return narrow(folder);
        }
        folder.resize(length);
    }
}

} // namespace

std::string systemFolder() {
    return askFolder("системную папку",
                     [](wchar_t *buffer, UINT size) { return GetSystemDirectoryW(buffer, size); });
}

std::string windowsFolder() {
    return askFolder("папку Windows", [](wchar_t *buffer, UINT size) {
        return GetSystemWindowsDirectoryW(buffer, size);
    });
}

} // namespace zolvan::win
