#include "common/win/single_instance.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <sddl.h>

namespace zolvan::win {
namespace {

// The private-namespace calls, found when the program runs: Wine has some
// of them as stubs that end the process when imported or called.
struct NamespaceCalls {
    decltype(&CreateBoundaryDescriptorW) createBoundary = nullptr;
    decltype(&AddSIDToBoundaryDescriptor) addSid = nullptr;
    decltype(&DeleteBoundaryDescriptor) deleteBoundary = nullptr;
    decltype(&CreatePrivateNamespaceW) create = nullptr;
    decltype(&OpenPrivateNamespaceW) open = nullptr;
    decltype(&ClosePrivateNamespace) close = nullptr;
};

template <class Function> void find(HMODULE kernel, const char *name, Function &function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(kernel, name)));
}

const NamespaceCalls &namespaceCalls() {
    static const NamespaceCalls calls = [] {
        NamespaceCalls found;
        if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
            find(kernel, "CreateBoundaryDescriptorW", found.createBoundary);
            find(kernel, "AddSIDToBoundaryDescriptor", found.addSid);
            find(kernel, "DeleteBoundaryDescriptor", found.deleteBoundary);
            find(kernel, "CreatePrivateNamespaceW", found.create);
            find(kernel, "OpenPrivateNamespaceW", found.open);
            find(kernel, "ClosePrivateNamespace", found.close);
        }
        return found;
    }();
    return calls;
}

struct BoundaryTraits {
    using Value = HANDLE;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value boundary) noexcept { namespaceCalls().deleteBoundary(boundary); }
};
using Boundary = Owner<BoundaryTraits>;

// `sddl` as a security descriptor; empty when the system cannot make it,
// and the system's default then applies.
LocalMemory<PSECURITY_DESCRIPTOR> descriptor(const wchar_t *sddl) {
    LocalMemory<PSECURITY_DESCRIPTOR> made;
    ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, made.put(),
                                                         nullptr);
    return made;
}

Failure namespaceFailure(std::string_view space, DWORD error) {
    return systemFailure("Не удалось создать пространство имен программы установки", space, error);
}

} // namespace

void PrivateNamespaceTraits::close(Value space) noexcept {
    // Destroyed with its last handle, when no other copy has it open.
    namespaceCalls().close(space, 0);
}

SingleInstance::SingleInstance(std::string_view name) : name_(name) {
    take();
}

SingleInstance SingleInstance::ofAdministrators(std::string_view space, std::string_view name,
                                                std::string_view fallbackName) {
    SingleInstance instance;
    const NamespaceCalls &calls = namespaceCalls();
    const std::wstring wideSpace = widen(space);
    Boundary boundary;
    if (calls.createBoundary && calls.addSid && calls.deleteBoundary && calls.create &&
        calls.open && calls.close) {
        boundary.reset(calls.createBoundary(wideSpace.c_str(), 0));
        if (!boundary && GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
            throw namespaceFailure(space, GetLastError());
        }
    }
    if (!boundary) {
        // No private namespaces here: a name anyone may take first, which
        // can keep this program from running but gives no one its rights.
        instance.name_ = fallbackName;
    } else {
        BYTE administrators[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof administrators;
        if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size)) {
            throw namespaceFailure(space, GetLastError());
        }
        HANDLE bounded = boundary.release();
        const BOOL added = calls.addSid(&bounded, administrators);
        boundary.reset(bounded);
        if (!added) {
            throw namespaceFailure(space, GetLastError());
        }
        // Only the administrators may enter it.
        const LocalMemory<PSECURITY_DESCRIPTOR> administratorsOnly = descriptor(L"D:(A;;GA;;;BA)");
        SECURITY_ATTRIBUTES security{sizeof security, administratorsOnly.get(), FALSE};
        instance.space_.reset(calls.create(&security, boundary.get(), wideSpace.c_str()));
        if (!instance.space_ && GetLastError() == ERROR_ALREADY_EXISTS) {
            instance.space_.reset(calls.open(boundary.get(), wideSpace.c_str()));
        }
        if (!instance.space_) {
            throw namespaceFailure(space, GetLastError());
        }
        instance.name_ = std::string(space) + "\\" + std::string(name);
    }
    if (!instance.take()) {
        throw systemFailure("Не удалось создать флаг программы установки", instance.name_,
                            GetLastError());
    }
    return instance;
}

bool SingleInstance::take() {
    // Anyone may wait for the flag and so see it held; only its owner can
    // let go of it.
    const LocalMemory<PSECURITY_DESCRIPTOR> waitable = descriptor(L"D:(A;;0x100001;;;WD)");
    SECURITY_ATTRIBUTES security{sizeof security, waitable.get(), FALSE};
    mutex_.reset(CreateMutexExW(&security, widen(name_).c_str(), CREATE_MUTEX_INITIAL_OWNER,
                                SYNCHRONIZE | MUTEX_MODIFY_STATE));
    const DWORD error = GetLastError();
    if (!mutex_) {
        // Another kind of object by that name, or a mutex shut to this copy:
        // no copy makes either.
        if (error == ERROR_INVALID_HANDLE || error == ERROR_ACCESS_DENIED) {
            holder_ = Holder::Stranger;
            return true;
        }
        SetLastError(error);
        return false;
    }
    if (error != ERROR_ALREADY_EXISTS) {
        owned_ = true;
        return true;
    }
    // Made before: held while a copy runs; a handle alone, or the mutex of a
    // copy that ended without letting go, holds nothing.
    switch (WaitForSingleObject(mutex_.get(), 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        owned_ = true;
        return true;
    case WAIT_TIMEOUT:
        holder_ = Holder::AnotherCopy;
        return true;
    default:
        return false;
    }
}

void SingleInstance::release() {
    if (owned_) {
        ReleaseMutex(mutex_.get());
        owned_ = false;
    }
    mutex_.reset();
}

} // namespace zolvan::win
