// The installer's payload items, read from its own resources and written to
// disk unchanged.
#pragma once

#include "installer/core/transaction.h"
#include "setup/install_layout.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zolvan::installer {

// The bytes of `item` in `module`, looked up under `type` (matched without
// regard to case) and the payload's language. Throws win::Failure naming
// the item and the system's reason when it is missing.
std::vector<std::uint8_t> loadPayloadItem(HMODULE module, setup::PayloadItem item,
                                          const wchar_t *type = L"CUSTOM");

// All of `bytes` into the open file; throws win::Failure naming `path`.
void writeWhole(HANDLE file, const std::vector<std::uint8_t> &bytes, const std::string &path);

// Writes the running program's `item` as the new file `temporary` (UTF-8),
// the one way the installer writes a payload file: whole, or nothing of it
// is left. In the program folder it gets the program folder's permissions,
// in the system folder that folder's own. An existing file of that name is
// never written over. Throws win::Failure naming `target`, the file being
// installed, and the system's reason.
void ExtractItem(setup::PayloadItem item, const std::string &temporary, const std::string &target,
                 FilePlace place);

} // namespace zolvan::installer
