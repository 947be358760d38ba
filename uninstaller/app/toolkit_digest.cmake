# cmake -DLIBRARY=VB5StKit.dll -DOUTPUT=toolkit_digest.h -P toolkit_digest.cmake
# Writes the library's SHA-256 as the uninstaller's constant
# kCarriedToolkitDigest: its bytes only, no path of the build.
file(SHA256 "${LIBRARY}" hash)
string(REGEX REPLACE "(..)" "0x\\1, " bytes "${hash}")
string(REGEX REPLACE ", $" "" bytes "${bytes}")
file(WRITE "${OUTPUT}"
  "// Made by the build: the SHA-256 of the VB5StKit.dll it carries, as signed.\n"
  "#pragma once\n\n"
  "#include \"uninstaller/core/sha256.h\"\n\n"
  "namespace zolvan::uninstaller {\n\n"
  "inline constexpr Sha256Digest kCarriedToolkitDigest = {${bytes}};\n\n"
  "} // namespace zolvan::uninstaller\n")
