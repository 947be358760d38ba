#include "installer/app/system_libraries.h"

#include "common/win/wide.h"
#include "installer/app/held_file.h"
#include "common/win/system_error.h"
#include "installer/app/extract_item.h"

#include <stdexcept>

namespace zolvan::installer {
namespace {

void expectCarriedToolkit(const std::vector<std::uint8_t> &bytes, const std::string &path,
                          const std::string &consequence) {
    if (bytes != loadPayloadItem(GetModuleHandleW(nullptr), setup::PayloadItem::Toolkit)) {
        throw std::runtime_error("Библиотека \"" + path +
                                 "\" не та, что записала программа установки: ее заменили.\r\n" +
                                 consequence);
    }
}

// Created, never replacing a file; true when written whole, false when the
// target exists already.
bool writeNewFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    const std::wstring widePath = win::widen(path);
    const HANDLE file = CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS) {
            return false;
        }
        throw win::systemFailure("Не удалось создать файл", path, error);
    }
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    const DWORD error = GetLastError();
    if (!CloseHandle(file) || !whole) {
        DeleteFileW(widePath.c_str());
        throw win::systemFailure("Не удалось записать файл", path, whole ? GetLastError() : error);
    }
    return true;
}

} // namespace

HMODULE loadCarriedToolkit(const std::string &path) {
    const std::optional<HeldFile> file = HeldFile::open(path);
    if (!file) {
        throw win::systemFailure("Не удалось загрузить библиотеку", path, ERROR_FILE_NOT_FOUND);
    }
    expectCarriedToolkit(file->bytes(), path, "Ярлыки не созданы.");
    const HMODULE library = LoadLibraryW(win::widen(path).c_str());
    if (!library) {
        throw win::systemFailure("Не удалось загрузить библиотеку", path, GetLastError());
    }
    return library;
}

// Written afresh rather than moved: a moved file keeps its own permissions,
// and the user who could change it beside the installer could go on changing
// the library that administrators' programs load from the system folder.
void moveLibraries(const std::vector<setup::FileMove> &moves) {
    for (std::size_t i = 0; i < moves.size() && i < setup::kSystemLibraries.size(); ++i) {
        const setup::FileMove &move = moves[i];
        std::optional<HeldFile> source = HeldFile::open(move.from);
        if (!source) {
            continue;
        }
        const std::vector<std::uint8_t> bytes = source->bytes();
        if (setup::kSystemLibraries[i].payload == setup::PayloadItem::Toolkit) {
            expectCarriedToolkit(bytes, move.from, "В системную папку она не перенесена.");
        }
        if (writeNewFile(move.to, bytes)) {
            // A copy left behind, as a failed move leaves its source.
            source->deleteWhenReleased();
        }
    }
}

} // namespace zolvan::installer
