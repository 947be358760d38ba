#!/usr/bin/env python3
"""The files a user gets, as a build leaves them in its bin folder.

  shipped_files.py check BIN FOLDER...  no time stamp in them, and none of the
                                        FOLDERs (the source and build folders)
                                        written into them, in UTF-8 or UTF-16
  shipped_files.py compare BIN BIN      two builds' files, byte for byte
  shipped_files.py sizes BIN            each file's size in bytes
"""

import hashlib
import pathlib
import struct
import sys

SHIPPED = ["zolvan.exe", "UninstallZOLVAN.exe", "VB5StKit.dll", "Help.chm", "InstallZOLVAN.exe",
           "zolvan-cli.exe"]

# Data directories of a PE file that hold a time stamp at offset 4.
EXPORT_DIRECTORY = 0
RESOURCE_DIRECTORY = 2
DEBUG_DIRECTORY = 6


def pe_time_stamps(data: bytes) -> dict[str, int]:
    """The time stamps of a PE file's header, exports and resources; a debug
    directory counts as one, as it carries its own."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe : pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    sections, = struct.unpack_from("<H", data, pe + 6)
    stamps = {"header": struct.unpack_from("<I", data, pe + 8)[0]}
    optional = pe + 24
    optional_size, = struct.unpack_from("<H", data, pe + 20)
    magic, = struct.unpack_from("<H", data, optional)
    directories = optional + (112 if magic == 0x20B else 96)
    table = optional + optional_size

    def file_offset(rva: int) -> int:
        for i in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError(f"address {rva:#x} is in no section")

    for name, index in (("exports", EXPORT_DIRECTORY), ("resources", RESOURCE_DIRECTORY)):
        rva, size = struct.unpack_from("<II", data, directories + 8 * index)
        if size:
            stamps[name] = struct.unpack_from("<I", data, file_offset(rva) + 4)[0]
    debug_size, = struct.unpack_from("<I", data, directories + 8 * DEBUG_DIRECTORY + 4)
    stamps["debug directory"] = debug_size
    return stamps


def chm_time_stamps(data: bytes) -> dict[str, int]:
    """The header's; the help file's own tests read the one in #SYSTEM."""
    return {"header": struct.unpack_from("<I", data, 0x10)[0]}


def check(bin_dir: pathlib.Path, folders: list[str]) -> list[str]:
    problems = []
    for name in SHIPPED:
        data = (bin_dir / name).read_bytes()
        stamps = chm_time_stamps(data) if name.endswith(".chm") else pe_time_stamps(data)
        for what, value in stamps.items():
            if value:
                problems.append(f"{name}: {what} time stamp {value:#x}")
        for folder in folders:
            for encoding in ("utf-8", "utf-16-le"):
                if folder.encode(encoding) in data:
                    problems.append(f"{name}: holds the build's folder {folder} ({encoding})")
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


def main(argv: list[str]) -> int:
    if len(argv) >= 3 and argv[1] == "check":
        problems = check(pathlib.Path(argv[2]), [f.rstrip("/") for f in argv[3:]])
    elif len(argv) == 4 and argv[1] == "compare":
        problems = compare(pathlib.Path(argv[2]), pathlib.Path(argv[3]))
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
