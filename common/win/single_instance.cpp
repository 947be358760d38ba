#include "common/win/single_instance.h"

#include "common/win/wide.h"

namespace zolvan::win {

SingleInstance::SingleInstance(std::string_view mutexName)
    : mutex_(CreateMutexW(nullptr, FALSE, widen(mutexName).c_str())) {
    const DWORD error = GetLastError();
    // Access is denied when the other copy runs under another account.
    anotherRuns_ = error == ERROR_ALREADY_EXISTS || (!mutex_ && error == ERROR_ACCESS_DENIED);
}

SingleInstance::~SingleInstance() {
    release();
}

void SingleInstance::release() {
    if (mutex_) {
        CloseHandle(mutex_);
        mutex_ = nullptr;
    }
}

} // namespace zolvan::win
