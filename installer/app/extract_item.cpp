#include "installer/app/extract_item.h"

#include "common/win/message_box.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <algorithm>
#include <stdexcept>

namespace zolvan::installer {

namespace {

std::string itemName(setup::PayloadItem item) {
    return std::to_string(static_cast<int>(item)) + " (" +
           std::string(setup::bareName(setup::payloadEntry(item).fileName)) + ")";
}

// Closes the handle on every way out.
class File {
public:
    explicit File(HANDLE handle) : handle_(handle) {}
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    ~File() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    HANDLE get() const { return handle_; }
    // A failed close may mean data that never reached the disk.
    bool close() {
        const BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed != FALSE;
    }

private:
    HANDLE handle_;
};

} // namespace

std::vector<std::uint8_t> loadPayloadItem(HMODULE module, setup::PayloadItem item,
                                          const wchar_t *type) {
    // Type names are matched without regard to case by the loader itself.
    const HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(static_cast<int>(item)),
                                        MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        throw std::runtime_error("В программе установки не найден элемент " + itemName(item) +
                                 " типа " + win::narrow(type) + ": " +
                                 win::systemErrorText(GetLastError()) + ".");
    }
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(module, found));
}

void ExtractItem(setup::PayloadItem item, const std::string &path) {
    const std::vector<std::uint8_t> bytes = loadPayloadItem(GetModuleHandleW(nullptr), item);
    const auto failure = [&path] {
        return std::runtime_error("Не удалось записать файл \"" + path +
                                  "\": " + win::systemErrorText(GetLastError()) + ".");
    };
    // A hidden or read-only file is not written over as it is: its
    // attributes go first, and a failure then tells why.
    const std::wstring widePath = win::widen(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    constexpr DWORD kProtecting =
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (attributes & kProtecting)) {
        const DWORD cleared = attributes & ~kProtecting;
        if (!SetFileAttributesW(widePath.c_str(), cleared ? cleared : FILE_ATTRIBUTE_NORMAL)) {
            throw failure();
        }
    }
    File file(CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        throw failure();
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            throw failure();
        }
        done += written;
    }
    if (!file.close()) {
        throw failure();
    }
}

} // namespace zolvan::installer
