#include "setup/win/destination_folder.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "setup/folder_trust.h"
#include "setup/refusal.h"
#include "setup/win/folder_security.h"

#include <sddl.h>

namespace zolvan::setup {
namespace {

// As Program Files: the administrators own it; they and SYSTEM have full
// control, the users read and run; protected, so nothing of the folder
// above (a user's own folder, say) is inherited.
constexpr const wchar_t *kProgramFolderSddl =
    L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";
constexpr const wchar_t *kProgramFileSddl = L"O:BAD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x1200a9;;;BU)";

struct Security {
    win::LocalMemory<PSECURITY_DESCRIPTOR> descriptor;
    SECURITY_ATTRIBUTES attributes{};

    explicit Security(const wchar_t *sddl) {
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1,
                                                                  descriptor.put(), nullptr)) {
            throw win::systemFailure("Нет описания прав для папки программы", GetLastError());
        }
        attributes = {sizeof attributes, descriptor.get(), FALSE};
    }
};

const SECURITY_ATTRIBUTES &programFolderSecurity() {
    static const Security security(kProgramFolderSddl);
    return security.attributes;
}

bool isThere(const std::string &path) {
    return GetFileAttributesW(win::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Opened for its content, without delete sharing, so that it cannot be
// renamed while held; a link is not followed unless `followLinks`.
win::FileHandle openFolder(const std::string &path, bool followLinks) {
    win::FileHandle folder(CreateFileW(
        win::widen(path).c_str(), FILE_LIST_DIRECTORY | READ_CONTROL | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
    if (!folder) {
        throw win::systemFailure("Не удалось открыть папку", path, GetLastError());
    }
    return folder;
}

DWORD attributesOf(HANDLE folder, const std::string &path) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(folder, &information)) {
        throw win::systemFailure("Не удалось открыть папку", path, GetLastError());
    }
    return information.dwFileAttributes;
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH ||
           error == ERROR_BAD_NET_NAME || error == ERROR_NOT_READY;
}

// Each folder read through a handle held until all are judged. A root that
// is not there (no such drive) leaves nothing to judge: making the folder
// fails then, and says so.
std::optional<FolderRefusal> refusalOnPath(const std::vector<std::string> &above) {
    std::vector<win::FileHandle> held;
    std::vector<FolderOnPath> folders;
    for (const std::string &path : above) {
        if (path == above.back() &&
            GetFileAttributesW(win::widen(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
            isMissing(GetLastError())) {
            break;
        }
        held.push_back(openFolder(path, false));
        const bool link =
            (attributesOf(held.back().get(), path) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        folders.push_back({path, securityOf(held.back().get(), path, link)});
    }
    return pathRefusal(folders, administrators());
}

// Where the path really leads, links followed.
std::string finalPath(const std::string &path) {
    const win::FileHandle folder = openFolder(path, true);
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(folder.get(), text.data(),
                                                       DWORD(text.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            throw win::systemFailure("Не удалось узнать, куда ведет путь", path, GetLastError());
        }
        if (length < text.size()) {
            text.resize(length);
            return win::narrow(text);
        }
        text.resize(length);
    }
}

// Why a folder above `path`, or above its first level still to be made,
// lets someone else take it away, links followed as well as not. Throws
// win::Failure when one cannot be judged.
std::optional<FolderRefusal> refusalAbove(const std::string &path) {
    const std::vector<std::string> missing = missingLevels(path, isThere);
    const std::vector<std::string> above = foldersAbove(missing.empty() ? path : missing.front());
    std::optional<FolderRefusal> refusal = refusalOnPath(above);
    if (!refusal && !above.empty() && isThere(above.front())) {
        const std::string real = finalPath(above.front());
        if (!samePathText(real, above.front())) {
            std::vector<std::string> realAbove = foldersAbove(real);
            realAbove.insert(realAbove.begin(), real);
            refusal = refusalOnPath(realAbove);
        }
    }
    return refusal;
}

} // namespace

const SECURITY_ATTRIBUTES &programFileSecurity() {
    static const Security security(kProgramFileSddl);
    return security.attributes;
}

void DestinationFolder::checkPath(const std::string &path) {
    std::optional<FolderRefusal> refusal;
    try {
        refusal = refusalAbove(path);
    } catch (const win::Failure &failure) {
        // What cannot be judged is not trusted.
        throw Refusal(std::string(failure.what()) + "\r\nВыберите другую папку.");
    }
    if (refusal) {
        throw Refusal(folderRefusalText(path, *refusal, accountName(refusal->sid)));
    }
}

std::variant<DestinationFolder, std::string> DestinationFolder::tryHold(const std::string &path) {
    win::FileHandle folder = openFolder(path, false);
    const DWORD attributes = attributesOf(folder.get(), path);
    const bool reparsePoint = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!reparsePoint && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return DestinationFolder(win::FileHandle());
    }
    if (const auto refusal =
            folderRefusal(securityOf(folder.get(), path, reparsePoint), administrators())) {
        return folderRefusalReason(*refusal, accountName(refusal->sid));
    }
    return DestinationFolder(std::move(folder));
}

std::variant<DestinationFolder, std::string> DestinationFolder::holdWhole(const std::string &path) {
    try {
        auto held = tryHold(path);
        const auto *folder = std::get_if<DestinationFolder>(&held);
        if (folder && !folder->handle_) {
            return std::string("это не папка");
        }
        if (folder) {
            if (const auto refusal = refusalAbove(path)) {
                return folderRefusalReason(*refusal, accountName(refusal->sid));
            }
        }
        return held;
    } catch (const win::Failure &failure) {
        // What cannot be judged is not trusted.
        std::string why = failure.what();
        if (why.ends_with('.')) {
            why.pop_back();
        }
        return "ее нельзя проверить: " + why;
    }
}

DestinationFolder DestinationFolder::existing(const std::string &path) {
    auto held = tryHold(path);
    if (auto *why = std::get_if<std::string>(&held)) {
        throw Refusal(folderRefusalText(path, *why));
    }
    return std::move(std::get<DestinationFolder>(held));
}

bool DestinationFolder::createLevel(const std::string &path) {
    SECURITY_ATTRIBUTES security = programFolderSecurity();
    if (CreateDirectoryW(win::widen(path).c_str(), &security)) {
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        return false;
    }
    throw win::systemFailure("Не удалось создать папку", path, error);
}

} // namespace zolvan::setup
