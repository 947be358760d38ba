// The shipped installer writes through the system's calls alone.
#include "installer/app/setup_host.h"

namespace zolvan::installer {

std::unique_ptr<SetupHost> makeSetupHost(ToolkitSource toolkit) {
    return std::make_unique<SystemSetupHost>(std::move(toolkit));
}

} // namespace zolvan::installer
