#include "common/win/single_instance.h"

#include "common/win/wide.h"

namespace zolvan::win {

SingleInstance::SingleInstance(std::string_view mutexName)
    : mutex_(CreateMutexW(nullptr, FALSE, widen(mutexName).c_str())) {
    const DWORD error = GetLastError();
    // Access is denied when the other copy runs under another account. A
    // mutex refused for any other reason leaves this copy running unguarded:
    // a second copy does less harm than a program that will not start.
    anotherRuns_ = error == ERROR_ALREADY_EXISTS || (!mutex_ && error == ERROR_ACCESS_DENIED);
}

void SingleInstance::release() {
    mutex_.reset();
}

} // namespace zolvan::win
