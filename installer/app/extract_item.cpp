/*
 * Reads a payload item's bytes from a module's resources and writes them into a new file.
 * ExtractItem loads the item from the running executable through loadPayloadItem, creates the
 * temporary file exclusively, then passes it to writeWhole. It flushes and closes the file before
 * returning. If any step throws, it closes the file and deletes it before rethrowing, so a file is
 * either complete or absent.
 */
#include "installer/app/extract_item.h"

#include "common/win/owner.h"
#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "setup/win/destination_folder.h"

#include <algorithm>

namespace zolvan::installer {

namespace {

// Builds the resource number followed by the entry's bare file name in parentheses; error messages
// use it to name the item.
std::string itemName(setup::PayloadItem item) {
    return std::to_string(static_cast<int>(item)) + " (" +
           std::string(setup::bareName(setup::payloadEntry(item).fileName)) + ")";
}

} // namespace

std::vector<std::uint8_t> loadPayloadItem(HMODULE module, setup::PayloadItem item,
                                          const wchar_t *type) {
    // Type names are matched without regard to case by the loader itself.
    const HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(static_cast<int>(item)),
                                        MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    // A failure in any of the three calls ends up here, and GetLastError reports the call that
    // failed.
    if (data == nullptr) {
        throw win::Failure("В программе установки не найден элемент " + itemName(item) + " типа " +
                           win::narrow(type) + ": " + win::systemErrorText(GetLastError()) + ".");
    }
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(module, found));
}

void writeWhole(HANDLE file, const std::vector<std::uint8_t> &bytes, const std::string &path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Each write is capped at 1 MiB (1 << 20 bytes), so the count fits a DWORD; a 2.5 MiB item
        // takes writes of 1, 1 and 0.5 MiB.
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        // Zero bytes written counts as a failure, so the loop cannot spin without progress.
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            throw win::systemFailure("Не удалось записать файл", path, GetLastError());
        }
        done += written;
    }
}

void ExtractItem(setup::PayloadItem item, const std::string &temporary, const std::string &target,
                 FilePlace place) {
    const std::vector<std::uint8_t> bytes = loadPayloadItem(GetModuleHandleW(nullptr), item);
    const std::wstring path = win::widen(temporary);
    SECURITY_ATTRIBUTES programFile = setup::programFileSecurity();
    // Share mode 0 keeps others out while writing. CREATE_NEW fails on an existing name, and a
    // null security lets the system folder's own permissions apply.
    win::FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0,
                                     place == FilePlace::ProgramFolder ? &programFile : nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw win::systemFailure("Не удалось записать файл", target, GetLastError());
    }
    try {
        writeWhole(file.get(), bytes, target);
        // On the disk before it takes its place; a failed close may mean
        // data that never reached it.
        if (!FlushFileBuffers(file.get()) || !CloseHandle(file.release())) {
            throw win::systemFailure("Не удалось записать файл", target, GetLastError());
        }
    } catch (...) {
        // The handle must be closed first: it was opened without delete sharing, so DeleteFileW
        // would fail while it is open.
        file.reset();
        DeleteFileW(path.c_str());
        throw;
    }
}

} // namespace zolvan::installer
