// The installer's payload items, read from its own resources and written to
// disk unchanged.
#pragma once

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

// Writes the running program's `item` to `path` (UTF-8), the one way the
// installer writes into the program folder: the file is created with the
// program folder's permissions, or truncated when it exists, so no old tail
// remains; a read-only, hidden or system file loses those attributes first.
// Throws win::Failure naming the path and the system's reason on failure.
void ExtractItem(setup::PayloadItem item, const std::string &path);

} // namespace zolvan::installer
