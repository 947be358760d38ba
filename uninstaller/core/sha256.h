// SHA-256 (FIPS 180-4), for telling the shortcut library this release
// carries from any other file of its name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zolvan::uninstaller {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);

} // namespace zolvan::uninstaller
