#include "setup/win/destination_folder.h"

#include "common/win/system_error.h"
#include "common/win/system_folders.h"
#include "common/win/wide.h"
#include "setup/folder_trust.h"
#include "setup/win/folder_listing.h"
#include "setup/win/file_identity.h"
#include "setup/win/folder_security.h"
#include "setup/win/install_entry.h"
#include "setup/win/known_folder.h"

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

// A path as the messages name it and as the system's calls take it,
// widened once.
struct FolderPath {
    explicit FolderPath(std::string path) : text(std::move(path)), wide(win::widen(text)) {}
    std::string text;
    std::wstring wide;
};

bool isThere(const std::wstring &path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isThere(const std::string &path) {
    return isThere(win::widen(path));
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH ||
           error == ERROR_BAD_NET_NAME || error == ERROR_NOT_READY;
}

// Opened for its content, without delete sharing, so that it cannot be
// renamed while held; a link is not followed unless `followLinks`.
win::FileHandle openFolder(const FolderPath &path, bool followLinks, DWORD access = 0) {
    win::FileHandle folder(CreateFileW(
        path.wide.c_str(), access | FILE_LIST_DIRECTORY | READ_CONTROL | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
    if (!folder) {
        throw win::systemFailure("Не удалось открыть папку", path.text, GetLastError());
    }
    return folder;
}

BY_HANDLE_FILE_INFORMATION informationOf(HANDLE file, const std::string &path) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) {
        throw win::systemFailure("Не удалось прочитать сведения о", path, GetLastError());
    }
    return information;
}

bool isLink(const BY_HANDLE_FILE_INFORMATION &information) {
    return (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Where the open file really lies, links followed.
std::string finalPath(HANDLE file, const std::string &path) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, text.data(), DWORD(text.size()), FILE_NAME_NORMALIZED);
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

// Each folder read through a handle held until all are judged. A root that
// is not there leaves nothing to judge.
std::optional<FolderRefusal> refusalOnPath(const std::vector<std::string> &above) {
    std::vector<win::FileHandle> held;
    std::vector<FolderOnPath> folders;
    for (const std::string &text : above) {
        const FolderPath path(text);
        if (text == above.back() && !isThere(path.wide) && isMissing(GetLastError())) {
            break;
        }
        held.push_back(openFolder(path, false));
        const bool link = isLink(informationOf(held.back().get(), text));
        folders.push_back({text, securityOf(held.back().get(), text, link)});
    }
    return pathRefusal(folders, administrators());
}

// The folders above `path`, or above the first of its `missing` levels, as
// written and as they really lie.
std::optional<FolderRefusal> refusalAbove(const std::string &path,
                                          const std::vector<std::string> &missing) {
    const std::vector<std::string> above = foldersAbove(missing.empty() ? path : missing.front());
    std::optional<FolderRefusal> refusal = refusalOnPath(above);
    if (refusal || above.empty()) {
        return refusal;
    }
    const FolderPath nearest(above.front());
    if (isThere(nearest.wide)) {
        const std::string real = finalPath(openFolder(nearest, true).get(), nearest.text);
        if (!samePathText(real, above.front())) {
            std::vector<std::string> realAbove = foldersAbove(real);
            realAbove.insert(realAbove.begin(), real);
            refusal = refusalOnPath(realAbove);
        }
    }
    return refusal;
}

// The kind of drive whose root, or the folder it is mounted in, `root` is.
DriveKind driveKindOf(const std::wstring &root) {
    switch (GetDriveTypeW(root.c_str())) {
    case DRIVE_FIXED:
        return DriveKind::Fixed;
    case DRIVE_REMOTE:
        return DriveKind::Remote;
    case DRIVE_REMOVABLE:
        return DriveKind::Removable;
    case DRIVE_CDROM:
        return DriveKind::Optical;
    case DRIVE_RAMDISK:
        return DriveKind::RamDisk;
    case DRIVE_NO_ROOT_DIR:
        return DriveKind::Missing;
    default:
        return DriveKind::Unknown;
    }
}

// The drive of the typed letter.
DriveKind driveOf(const std::wstring &path) {
    return driveKindOf(path.substr(0, 2) + L"\\");
}

// The drive the open folder really lies on, whatever links led there: its
// kind, and its root ("R:") or the folder it is mounted in.
std::pair<DriveKind, std::string> realDriveOf(HANDLE folder, const std::string &path) {
    const std::wstring real = win::widen(plainPath(finalPath(folder, path)));
    std::wstring root(real.size() + 2, L'\0');
    if (!GetVolumePathNameW(real.c_str(), root.data(), DWORD(root.size()))) {
        throw win::systemFailure("Не удалось узнать, на каком диске лежит папка", path,
                                 GetLastError());
    }
    root.resize(wcslen(root.c_str()));
    std::string name = win::narrow(root);
    if (name.ends_with('\\')) {
        name.pop_back();
    }
    return {driveKindOf(root), name};
}

// Which of the system's own folders the folder is, whatever its spelling.
std::optional<SystemFolder> systemFolderOf(const FileIdentity &folder) {
    std::vector<std::pair<SystemFolder, std::string>> folders = {
        {SystemFolder::Windows, win::windowsFolder()},
        {SystemFolder::System, win::systemFolder()},
        {SystemFolder::ProgramFiles, knownFolder(FOLDERID_ProgramFiles, "папку Program Files")},
    };
    wchar_t wow64[MAX_PATH] = {};
    if (const UINT length = GetSystemWow64DirectoryW(wow64, MAX_PATH);
        length > 0 && length < MAX_PATH) {
        folders.emplace_back(SystemFolder::System, win::narrow(wow64));
    }
    try {
        folders.emplace_back(SystemFolder::ProgramFiles,
                             knownFolder(FOLDERID_ProgramFilesX86, "папку Program Files (x86)"));
    } catch (const win::Failure &) {
        // A system without it.
    }
    for (const auto &[kind, path] : folders) {
        if (identityOf(path) == folder) {
            return kind;
        }
    }
    return std::nullopt;
}

// What the system says of `folder`, read through `held` when it is held.
DestinationFacts factsOf(const FolderPath &folder, HANDLE held) {
    const std::string &path = folder.text;
    DestinationFacts facts;
    facts.drive = driveOf(folder.wide);
    if (facts.drive != DriveKind::Fixed) {
        return facts;
    }
    win::FileHandle opened;
    if (!held) {
        const DWORD attributes = GetFileAttributesW(folder.wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            if (isMissing(error)) {
                return facts;
            }
            throw win::systemFailure("Не удалось открыть папку", path, error);
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            facts.kind = DestinationFacts::Kind::NotAFolder;
            return facts;
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            facts.kind = DestinationFacts::Kind::Folder;
            return facts; // refused as a link, its content unread
        }
        opened = openFolder(folder, false);
        held = opened.get();
    }
    // A link on the path may lead to another drive than the typed one.
    if (const auto [drive, name] = realDriveOf(held, path); drive != DriveKind::Fixed) {
        facts.drive = drive;
        facts.realDrive = name;
        return facts;
    }
    facts.kind = DestinationFacts::Kind::Folder;
    const FileIdentity identity = identityOf(informationOf(held, path));
    facts.systemFolder = systemFolderOf(identity);
    facts.entries = namesIn(held, path);
    const std::optional<std::string> entry = installedFolder();
    facts.entryFolder = entry && identityOf(*entry) == identity;
    return facts;
}

// What cannot be judged is not trusted: refused, with what failed as the
// reason.
Refusal unjudged(const win::Failure &failure) {
    std::string reason = failure.what();
    if (reason.ends_with('.')) {
        reason.pop_back();
    }
    return Refusal(std::string(failure.what()) + "\r\nВыберите другую папку.", reason);
}

// The one judgement of a program folder, when it is chosen and again once
// it is held: everything judged of `folder`, read through `held` when it is
// held. Gives its levels still to be made: none for one that exists, as a
// held one does.
std::vector<std::string> judgeOn(const FolderPath &folder, HANDLE held) {
    const std::string &path = folder.text;
    try {
        if (held) {
            const BY_HANDLE_FILE_INFORMATION information = informationOf(held, path);
            if (isLink(information)) {
                throw folderRefused(path, "это ссылка на другое место");
            }
            if (!(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                throw folderRefused(path, "это файл, а не папка");
            }
        }
        const DestinationFacts facts = factsOf(folder, held);
        if (std::optional<std::string> reason = destinationRefusal(path, facts)) {
            throw folderRefused(path, std::move(*reason));
        }
        if (facts.kind == DestinationFacts::Kind::Folder) {
            win::FileHandle opened;
            if (!held) {
                opened = openFolder(folder, false);
                held = opened.get();
            }
            const bool link = isLink(informationOf(held, path));
            if (const auto refusal =
                    folderRefusal(securityOf(held, path, link), administrators())) {
                throw folderRefused(path, folderRefusalReason(*refusal, accountName(refusal->sid)));
            }
        }
        std::vector<std::string> missing;
        if (facts.kind != DestinationFacts::Kind::Folder) {
            // The folder itself is known missing; the levels above are asked.
            missing = missingLevels(
                path, [&](const std::string &level) { return level != path && isThere(level); });
        }
        if (const std::optional<FolderRefusal> refusal = refusalAbove(path, missing)) {
            throw folderRefused(path, folderRefusalReason(*refusal, accountName(refusal->sid)));
        }
        return missing;
    } catch (const win::Failure &failure) {
        throw unjudged(failure);
    }
}

std::string inFolder(const std::string &folder, std::string_view name) {
    return (folder.ends_with('\\') ? folder : folder + "\\") + std::string(name);
}

} // namespace

const SECURITY_ATTRIBUTES &programFileSecurity() {
    static const Security security(kProgramFileSddl);
    return security.attributes;
}

Destination DestinationFolder::judge(const std::string &path) {
    const FolderPath folder(path);
    return {path, judgeOn(folder, nullptr)};
}

DestinationFolder DestinationFolder::held(const std::string &path, DWORD access) {
    if (std::optional<std::string> form = destinationFormRefusal(path)) {
        throw folderRefused(path, std::move(*form));
    }
    const FolderPath folder(path);
    win::FileHandle handle;
    try {
        handle = openFolder(folder, false, access);
    } catch (const win::Failure &failure) {
        throw unjudged(failure);
    }
    judgeOn(folder, handle.get());
    return DestinationFolder(path, std::move(handle));
}

DestinationFolder DestinationFolder::hold(const std::string &path) {
    return held(path, 0);
}

DestinationFolder DestinationFolder::holdForRemoval(const std::string &path) {
    return held(path, DELETE);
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

void DestinationFolder::deleteFile(std::string_view name) {
    const std::string path = inFolder(path_, name);
    const win::FileHandle file(
        CreateFileW(win::widen(path).c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return;
        }
        throw win::systemFailure("Не удалось удалить файл", path, error);
    }
    // The name leads into the held folder, not through a link elsewhere.
    if (!samePathText(finalPath(file.get(), path),
                      inFolder(finalPath(handle_.get(), path_), name))) {
        throw win::Failure("Не удалось удалить файл \"" + path + "\": он лежит не в этой папке.");
    }
    const BY_HANDLE_FILE_INFORMATION information = informationOf(file.get(), path);
    if (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = information.dwFileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
        if (basic.FileAttributes == 0) {
            basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        }
        if (!SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic)) {
            throw win::systemFailure("Не удалось удалить файл", path, GetLastError());
        }
    }
    FILE_DISPOSITION_INFO dispose{TRUE};
    if (!SetFileInformationByHandle(file.get(), FileDispositionInfo, &dispose, sizeof dispose)) {
        throw win::systemFailure("Не удалось удалить файл", path, GetLastError());
    }
}

std::vector<std::string> DestinationFolder::names() const {
    return namesIn(handle_.get(), path_);
}

std::vector<std::string> DestinationFolder::removeIfEmpty() {
    win::FileHandle folder = std::move(handle_);
    std::vector<std::string> left = namesIn(folder.get(), path_);
    if (!left.empty()) {
        return left;
    }
    FILE_DISPOSITION_INFO dispose{TRUE};
    if (!SetFileInformationByHandle(folder.get(), FileDispositionInfo, &dispose, sizeof dispose)) {
        throw win::systemFailure("Не удалось удалить папку", path_, GetLastError());
    }
    return {};
}

} // namespace zolvan::setup
