// Who may call into the launcher through COM. An elevated launcher asks the
// desktop shell's process for its objects, and each answer brings interface
// pointers from that process: without a security of its own the launcher
// would take custom marshaling from it, code of the desktop user's choosing
// run with administrator rights.
#pragma once

#include <windows.h>

#include <vector>

namespace zolvan::installer {

// The access a COM server's security descriptor gives: SYSTEM, the
// Administrators and this process's own user may call in, no one else. In
// absolute form, as CoInitializeSecurity takes it; owned by that user.
class ComCallers {
public:
    // Throws win::Failure when this process's user cannot be read.
    ComCallers();
    ComCallers(const ComCallers &) = delete;
    ComCallers &operator=(const ComCallers &) = delete;

    PSECURITY_DESCRIPTOR descriptor() { return &descriptor_; }

private:
    std::vector<BYTE> user_;
    std::vector<BYTE> system_;
    std::vector<BYTE> administrators_;
    std::vector<BYTE> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
};

// This process's COM security, set once and before anything marshals (a
// later call is refused as too late): only ComCallers may call in, every
// call is authenticated and its data encrypted, a server may identify this
// process but not act as it, no custom marshaling is accepted and no server
// is started with this process's identity. False when the system refused.
bool secureComCalls();

} // namespace zolvan::installer
