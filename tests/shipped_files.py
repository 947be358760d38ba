#!/usr/bin/env python3
"""The files a user gets, as a build leaves them in its bin folder.

  shipped_files.py check BIN FOLDER...  no time stamp in them, and none of the
                                        FOLDERs (the source and build folders)
                                        written into them, in UTF-8 or UTF-16
  shipped_files.py compare BIN BIN      two builds' files, byte for byte
  shipped_files.py unimported FILE DLL...
                                        none of the DLLs in FILE's import table:
                                        they are delay-loaded, not loaded at start
  shipped_files.py imports SYSTEM FILE...
                                        every DLL the FILEs import, at start or
                                        delay-loaded, and every DLL an import is
                                        forwarded to (through the exports of the
                                        DLLs in the system folder SYSTEM, "-" for
                                        the one of $WINEPREFIX, and Windows' own
                                        forwarders Wine lacks) is a known DLL,
                                        which the loader takes from the system
                                        only, or COMCTL32 (side by side)
  shipped_files.py digest FILE LIBRARY  FILE carries LIBRARY's SHA-256, the digest by which
                                        the uninstaller knows the library it may call
  shipped_files.py sizes BIN            each file's size in bytes
  shipped_files.py lacks TEXT... -- FILE...
                                        none of the TEXTs in any FILE, in UTF-8
                                        or UTF-16
"""

import hashlib
import os
import pathlib
import struct
import sys

SHIPPED = ["zolvan.exe", "UninstallZOLVAN.exe", "VB5StKit.dll", "Help.chm", "InstallZOLVAN.exe",
           "zolvan-cli.exe"]

EXPORT_DIRECTORY = 0
IMPORT_DIRECTORY = 1
RESOURCE_DIRECTORY = 2
DEBUG_DIRECTORY = 6
DELAY_IMPORT_DIRECTORY = 13

# The DLLs the loader maps only from the system's own section of known DLLs
# (the KnownDLLs of Windows 10 and 11 and what they load with them): a DLL of
# that name beside a program is never loaded. Any other DLL is looked for in
# the program's folder first, where a user may have put one.
KNOWN_DLLS = {
    "advapi32", "clbcatq", "combase", "comdlg32", "coml2", "difxapi", "gdi32", "gdiplus",
    "imagehlp", "imm32", "kernel32", "msctf", "msvcrt", "normaliz", "nsi", "ole32", "oleaut32",
    "psapi", "rpcrt4", "sechost", "setupapi", "shcore", "shell32", "shlwapi", "user32",
    "wldap32", "wow64", "wow64win", "ws2_32",
    "ntdll", "kernelbase", "gdi32full", "win32u", "ucrtbase", "msvcp_win", "bcryptprimitives",
    "cfgmgr32",
}
# Comes from the side-by-side store the programs' manifests name.
SIDE_BY_SIDE_DLLS = {"comctl32"}

# Forwarders of Windows' own DLLs to DLLs that are not known, which Wine's
# DLLs implement themselves: an import of one of these makes the loader look
# for the target beside the program.
WINDOWS_FORWARDERS = {
    ("advapi32", "SystemFunction036"): "cryptbase.SystemFunction036",  # RtlGenRandom
    ("advapi32", "SystemFunction040"): "cryptbase.SystemFunction040",  # RtlEncryptMemory
    ("advapi32", "SystemFunction041"): "cryptbase.SystemFunction041",  # RtlDecryptMemory
}


class PeFile:
    def __init__(self, data: bytes):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe : pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        self.header = pe
        self.sections, = struct.unpack_from("<H", data, pe + 6)
        optional = pe + 24
        optional_size, = struct.unpack_from("<H", data, pe + 20)
        magic, = struct.unpack_from("<H", data, optional)
        self.directories = optional + (112 if magic == 0x20B else 96)
        self.section_table = optional + optional_size

    def directory(self, index: int) -> tuple[int, int]:
        """The file offset and size of a data directory; size 0 when there is none."""
        rva, size = struct.unpack_from("<II", self.data, self.directories + 8 * index)
        return (self.file_offset(rva) if size else 0), size

    def file_offset(self, rva: int) -> int:
        for i in range(self.sections):
            size, address, _, raw = struct.unpack_from("<IIII", self.data,
                                                       self.section_table + 40 * i + 8)
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError(f"address {rva:#x} is in no section")

    def time_stamps(self) -> dict[str, int]:
        """Of the header, exports and resources (each at offset 4 of its
        directory); a debug directory counts as one, as it carries its own."""
        stamps = {"header": struct.unpack_from("<I", self.data, self.header + 8)[0]}
        for name, index in (("exports", EXPORT_DIRECTORY), ("resources", RESOURCE_DIRECTORY)):
            at, size = self.directory(index)
            if size:
                stamps[name] = struct.unpack_from("<I", self.data, at + 4)[0]
        stamps["debug directory"] = self.directory(DEBUG_DIRECTORY)[1]
        return stamps

    def imported_dlls(self) -> list[str]:
        return [dll for dll, _ in self.imports()]

    def text(self, rva: int) -> str:
        start = self.file_offset(rva)
        return self.data[start : self.data.index(b"\0", start)].decode("ascii")

    def imports(self, delayed: bool = False) -> list[tuple[str, list]]:
        """Each imported DLL with its functions, by name (str) or ordinal (int)."""
        at, size = self.directory(DELAY_IMPORT_DIRECTORY if delayed else IMPORT_DIRECTORY)
        wide = struct.unpack_from("<H", self.data, self.header + 24)[0] == 0x20B
        stride, name_at, thunks_at = (32, 4, 16) if delayed else (20, 12, 0)
        result = []
        for entry in range(at, at + size - stride + 1, stride):
            name_rva = struct.unpack_from("<I", self.data, entry + name_at)[0]
            if name_rva == 0:
                break
            thunk_rva = struct.unpack_from("<I", self.data, entry + thunks_at)[0]
            if not delayed and thunk_rva == 0:
                thunk_rva = struct.unpack_from("<I", self.data, entry + 16)[0]
            functions = []
            thunk = self.file_offset(thunk_rva)
            while True:
                value = struct.unpack_from("<Q" if wide else "<I", self.data, thunk)[0]
                if value == 0:
                    break
                if value >> (63 if wide else 31):
                    functions.append(value & 0xFFFF)
                else:
                    functions.append(self.text((value & 0x7FFFFFFF) + 2))
                thunk += 8 if wide else 4
            result.append((self.text(name_rva), functions))
        return result

    def exports(self) -> dict:
        """Each exported name and ordinal: None, or its forwarder "dll.function"."""
        at, size = self.directory(EXPORT_DIRECTORY)
        if not size:
            return {}
        rva = struct.unpack_from("<I", self.data, self.directories + 8 * EXPORT_DIRECTORY)[0]
        base, count, names, functions_rva, names_rva, ordinals_rva = struct.unpack_from(
            "<IIIIII", self.data, at + 16)
        targets = []
        for i in range(count):
            target = struct.unpack_from("<I", self.data, self.file_offset(functions_rva) + 4 * i)[0]
            targets.append(self.text(target) if rva <= target < rva + size else None)
        result = {base + i: target for i, target in enumerate(targets)}
        for i in range(names):
            name = self.text(struct.unpack_from("<I", self.data,
                                                self.file_offset(names_rva) + 4 * i)[0])
            index = struct.unpack_from("<H", self.data, self.file_offset(ordinals_rva) + 2 * i)[0]
            result[name] = targets[index]
        return result


def chm_time_stamps(data: bytes) -> dict[str, int]:
    """The header's; the help file's own tests read the one in #SYSTEM."""
    return {"header": struct.unpack_from("<I", data, 0x10)[0]}


def check(bin_dir: pathlib.Path, folders: list[str]) -> list[str]:
    problems = []
    for name in SHIPPED:
        data = (bin_dir / name).read_bytes()
        stamps = chm_time_stamps(data) if name.endswith(".chm") else PeFile(data).time_stamps()
        for what, value in stamps.items():
            if value:
                problems.append(f"{name}: {what} time stamp {value:#x}")
        for folder in folders:
            for encoding in ("utf-8", "utf-16-le"):
                if folder.encode(encoding) in data:
                    problems.append(f"{name}: holds the build's folder {folder} ({encoding})")
    return problems


def lacks(texts: list[str], files: list[pathlib.Path]) -> list[str]:
    problems = []
    for path in files:
        data = path.read_bytes()
        for text in texts:
            for encoding in ("utf-8", "utf-16-le"):
                if text.encode(encoding) in data:
                    problems.append(f'{path.name}: holds "{text}" ({encoding})')
    return problems


def compare(first: pathlib.Path, second: pathlib.Path) -> list[str]:
    problems = []
    for name in SHIPPED:
        a, b = (first / name).read_bytes(), (second / name).read_bytes()
        if a != b:
            at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            problems.append(f"{name}: {len(a)} and {len(b)} bytes, first difference at {at:#x}")
        else:
            print(f"{name:22} {len(a):>9} bytes  sha256 {hashlib.sha256(a).hexdigest()[:16]}  same")
    return problems


def unimported(path: pathlib.Path, dlls: list[str]) -> list[str]:
    imported = [name.lower() for name in PeFile(path.read_bytes()).imported_dlls()]
    return [f"{path.name}: imports {dll} at start" for dll in dlls if dll.lower() in imported]


def carries_digest(path: pathlib.Path, library: pathlib.Path) -> list[str]:
    digest = hashlib.sha256(library.read_bytes()).digest()
    if digest in path.read_bytes():
        return []
    return [f"{path.name}: does not carry the SHA-256 of {library.name} ({digest.hex()})"]


def stem(dll: str) -> str:
    name = dll.lower()
    return name[:-4] if name.endswith(".dll") else name


def allowed(dll: str) -> bool:
    name = stem(dll)
    # API sets are resolved by the loader from its own schema, never from a folder.
    return (name in KNOWN_DLLS or name in SIDE_BY_SIDE_DLLS or name.startswith("api-ms-win-")
            or name.startswith("ext-ms-win-"))


def unknown_imports(system: pathlib.Path, files: list[pathlib.Path]) -> list[str]:
    exports = {}

    def exports_of(dll: str) -> dict:
        if dll not in exports:
            path = next((p for p in system.iterdir() if stem(p.name) == dll), None)
            exports[dll] = PeFile(path.read_bytes()).exports() if path else {}
        return exports[dll]

    problems = []
    for path in files:
        pe = PeFile(path.read_bytes())
        for delayed in (False, True):
            for dll, functions in pe.imports(delayed):
                if not allowed(dll):
                    problems.append(f"{path.name}: imports {dll}, which is no known DLL")
                    continue
                for function in functions:
                    chain, seen = [f"{dll}!{function}"], set()
                    at = (stem(dll), function)
                    while at not in seen:
                        seen.add(at)
                        target = WINDOWS_FORWARDERS.get(at) or exports_of(at[0]).get(at[1])
                        if not target:
                            break
                        chain.append(target)
                        target_dll, _, target_function = target.partition(".")
                        if not allowed(target_dll):
                            problems.append(f"{path.name}: imports {' -> '.join(chain)}, and "
                                            f"{target_dll} is no known DLL")
                            break
                        at = (stem(target_dll),
                              int(target_function[1:]) if target_function.startswith("#")
                              else target_function)
    return problems


def main(argv: list[str]) -> int:
    if len(argv) >= 3 and argv[1] == "check":
        problems = check(pathlib.Path(argv[2]), [f.rstrip("/") for f in argv[3:]])
    elif len(argv) == 4 and argv[1] == "compare":
        problems = compare(pathlib.Path(argv[2]), pathlib.Path(argv[3]))
    elif len(argv) >= 4 and argv[1] == "unimported":
        problems = unimported(pathlib.Path(argv[2]), argv[3:])
    elif len(argv) >= 4 and argv[1] == "imports":
        system = pathlib.Path(argv[2])
        if argv[2] == "-":
            prefix = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine")
            system = pathlib.Path(prefix) / "drive_c" / "windows" / "system32"
        problems = unknown_imports(system, [pathlib.Path(f) for f in argv[3:]])
    elif len(argv) >= 5 and argv[1] == "lacks" and "--" in argv[3:-1]:
        split = argv.index("--", 3)
        problems = lacks(argv[2:split], [pathlib.Path(f) for f in argv[split + 1:]])
    elif len(argv) == 4 and argv[1] == "digest":
        problems = carries_digest(pathlib.Path(argv[2]), pathlib.Path(argv[3]))
    elif len(argv) == 3 and argv[1] == "sizes":
        for name in SHIPPED:
            print(f"{name:22} {(pathlib.Path(argv[2]) / name).stat().st_size:>9} bytes")
        return 0
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 64
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
