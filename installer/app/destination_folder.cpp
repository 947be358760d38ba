#include "installer/app/destination_folder.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"
#include "installer/core/folder_trust.h"
#include "installer/core/refusal.h"

#include <sddl.h>

namespace zolvan::installer {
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

std::string sidText(PSID sid) {
    win::LocalMemory<wchar_t *> text;
    return sid && ConvertSidToStringSidW(sid, text.put()) ? win::narrow(text.get()) : "";
}

// The account's name where the system knows one, else the SID itself.
std::string accountName(const std::string &sidString) {
    win::LocalMemory<PSID> sid;
    if (sidString.empty() || !ConvertStringSidToSidW(win::widen(sidString).c_str(), sid.put())) {
        return sidString.empty() ? "неизвестно кто" : sidString;
    }
    wchar_t name[256] = {};
    wchar_t domain[256] = {};
    DWORD nameSize = 256;
    DWORD domainSize = 256;
    SID_NAME_USE use;
    if (!LookupAccountSidW(nullptr, sid.get(), name, &nameSize, domain, &domainSize, &use) ||
        !*name) {
        return sidString;
    }
    return *domain ? win::narrow(domain) + "\\" + win::narrow(name) : win::narrow(name);
}

// Under Wine every file reads as owned by the one user, whoever made it,
// and no permission is ever checked: that user is the administrator there.
std::set<std::string, std::less<>> administrators() {
    std::set<std::string, std::less<>> sids = administrativeSids();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll && GetProcAddress(ntdll, "wine_get_version")) {
        win::KernelHandle token;
        char buffer[256];
        DWORD size = 0;
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()) &&
            GetTokenInformation(token.get(), TokenUser, buffer, sizeof buffer, &size)) {
            sids.insert(sidText(reinterpret_cast<TOKEN_USER *>(buffer)->User.Sid));
        }
    }
    return sids;
}

// Owner and allowing entries, read through the open handle itself.
FolderSecurity securityOf(HANDLE folder, const std::string &path, bool reparsePoint) {
    constexpr SECURITY_INFORMATION kWanted = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    GetKernelObjectSecurity(folder, kWanted, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (!size || !GetKernelObjectSecurity(folder, kWanted, buffer.data(), size, &size)) {
        throw win::systemFailure("Не удалось прочитать права папки", path, GetLastError());
    }
    const PSECURITY_DESCRIPTOR descriptor = buffer.data();
    FolderSecurity security{reparsePoint, {}, std::nullopt};
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (GetSecurityDescriptorOwner(descriptor, &owner, &defaulted)) {
        security.owner = sidText(owner);
    }
    BOOL present = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl) {
        return security; // no DACL: everyone may do everything
    }
    std::vector<AccessGrant> grants;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void *ace = nullptr;
        if (!GetAce(dacl, i, &ace)) {
            continue;
        }
        const auto *header = static_cast<const ACE_HEADER *>(ace);
        // Denying entries can only take rights away; files have no others
        // that allow.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE &&
            header->AceType != ACCESS_ALLOWED_CALLBACK_ACE_TYPE) {
            continue;
        }
        auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
        grants.push_back({sidText(&allowed->SidStart), allowed->Mask,
                          (header->AceFlags & INHERIT_ONLY_ACE) != 0});
    }
    security.grants = std::move(grants);
    return security;
}

} // namespace

const SECURITY_ATTRIBUTES &programFileSecurity() {
    static const Security security(kProgramFileSddl);
    return security.attributes;
}

DestinationFolder DestinationFolder::existing(const std::string &path) {
    // Not followed if it is a link; opened for its content, without delete
    // sharing, so it cannot be renamed while held.
    win::FileHandle folder(CreateFileW(
        win::widen(path).c_str(), FILE_LIST_DIRECTORY | READ_CONTROL | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!folder) {
        throw win::systemFailure("Не удалось открыть папку", path, GetLastError());
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(folder.get(), &information)) {
        throw win::systemFailure("Не удалось открыть папку", path, GetLastError());
    }
    const bool reparsePoint = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!reparsePoint && !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return DestinationFolder(win::FileHandle());
    }
    if (const auto refusal =
            folderRefusal(securityOf(folder.get(), path, reparsePoint), administrators())) {
        throw Refusal(folderRefusalText(path, *refusal, accountName(refusal->sid)));
    }
    return DestinationFolder(std::move(folder));
}

DestinationFolder DestinationFolder::create(const std::string &path) {
    const std::vector<std::string> levels = missingLevels(path, [](const std::string &folder) {
        return GetFileAttributesW(win::widen(folder).c_str()) != INVALID_FILE_ATTRIBUTES;
    });
    SECURITY_ATTRIBUTES security = programFolderSecurity();
    for (const std::string &level : levels) {
        if (!CreateDirectoryW(win::widen(level).c_str(), &security)) {
            const DWORD error = GetLastError();
            // Made by someone else meanwhile: taken only as any existing
            // folder would be.
            if (error != ERROR_ALREADY_EXISTS) {
                throw win::systemFailure("Не удалось создать папку", level, error);
            }
        }
    }
    return existing(path);
}

} // namespace zolvan::installer
