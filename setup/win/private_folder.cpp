#include "setup/win/private_folder.h"

#include "common/win/system_error.h"
#include "common/win/system_folders.h"
#include "common/win/wide.h"

#include <windows.h>

#include <sddl.h>

namespace zolvan::setup {
namespace {

// Two runs in the same second, or a name planted in advance, simply need
// another draw.
constexpr int kFolderAttempts = 100;

// Full control for SYSTEM and the administrators, passed on to what is made
// inside; nothing inherited from the folder above.
constexpr const wchar_t *kPrivateFolderSddl = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

// bcrypt.dll is no known DLL: imported, it would be looked for beside the
// program before the program could restrict the search. It is loaded here by
// its full path, once the search is restricted.
using GenRandom = LONG(WINAPI *)(void *algorithm, unsigned char *buffer, ULONG size, ULONG flags);
constexpr ULONG kSystemPreferredRandom = 0x2; // BCRYPT_USE_SYSTEM_PREFERRED_RNG

GenRandom systemRandom() {
    static const win::Module bcrypt(
        LoadLibraryW(win::widen(win::systemFolder() + "\\bcrypt.dll").c_str()));
    return bcrypt ? reinterpret_cast<GenRandom>(
                        reinterpret_cast<void *>(GetProcAddress(bcrypt.get(), "BCryptGenRandom")))
                  : nullptr;
}

// "zolvan" and twelve random letters or digits: a plain name, hard to guess.
std::string randomFolderName(const std::string &parentDir) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const GenRandom generate = systemRandom();
    if (!generate) {
        throw win::systemFailure("Нет случайных чисел для имени папки в", parentDir,
                                 GetLastError());
    }
    unsigned char bytes[12];
    if (const LONG status = generate(nullptr, bytes, sizeof bytes, kSystemPreferredRandom);
        status != 0) {
        throw win::Failure("Нет случайных чисел для имени папки в \"" + parentDir + "\": код " +
                           std::to_string(static_cast<unsigned long>(status)) + ".");
    }
    std::string name = "zolvan";
    for (const unsigned char byte : bytes) {
        name += kAlphabet[byte % (sizeof kAlphabet - 1)];
    }
    return name;
}

std::string withoutTrailingSeparator(std::string folder) {
    if (folder.ends_with('\\')) {
        folder.pop_back();
    }
    return folder;
}

} // namespace

PrivateFolder::PrivateFolder(const std::string &parentDir) {
    win::LocalMemory<PSECURITY_DESCRIPTOR> descriptor;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kPrivateFolderSddl, SDDL_REVISION_1,
                                                              descriptor.put(), nullptr)) {
        throw win::systemFailure("Нет описания прав для папки в", parentDir, GetLastError());
    }
    SECURITY_ATTRIBUTES privateFolder{sizeof privateFolder, descriptor.get(), FALSE};
    const std::string parent = withoutTrailingSeparator(parentDir);
    for (int attempt = 0;; ++attempt) {
        name_ = randomFolderName(parentDir);
        path_ = parent + "\\" + name_;
        if (CreateDirectoryW(win::widen(path_).c_str(), &privateFolder)) {
            break;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS || attempt + 1 == kFolderAttempts) {
            throw win::systemFailure("Не удалось создать папку", path_, error);
        }
    }
    // Held without delete sharing, so it cannot be renamed or swapped while
    // it is in use, and checked to be a folder of its own. Only an open for
    // the folder's content takes part in sharing: one for its attributes
    // alone would not stop a rename.
    handle_.reset(CreateFileW(win::widen(path_).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle_ || !GetFileInformationByHandle(handle_.get(), &information)) {
        const DWORD error = GetLastError();
        handle_.reset();
        RemoveDirectoryW(win::widen(path_).c_str());
        throw win::systemFailure("Не удалось открыть папку", path_, error);
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        handle_.reset();
        throw win::Failure("Папка \"" + path_ + "\" оказалась ссылкой на другое место.");
    }
}

PrivateFolder::~PrivateFolder() {
    remove();
}

win::FileHandle PrivateFolder::createFile(std::string_view fileName) {
    const std::string path = path_ + "\\" + std::string(fileName);
    win::FileHandle file(CreateFileW(win::widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw win::systemFailure("Не удалось создать файл", path, GetLastError());
    }
    files_.push_back(path);
    return file;
}

void PrivateFolder::remove() {
    if (!handle_) {
        return;
    }
    for (const std::string &file : files_) {
        DeleteFileW(win::widen(file).c_str());
    }
    files_.clear();
    handle_.reset();
    RemoveDirectoryW(win::widen(path_).c_str());
}

void PrivateFolder::keep() {
    files_.clear();
    handle_.reset();
}

} // namespace zolvan::setup
