#!/usr/bin/env python3
"""The files a user gets, as a build leaves them in its bin folder.

  shipped_files.py check BIN FOLDER...  no time stamp in them, and none of the
                                        FOLDERs (the source and build folders)
                                        written into them, in UTF-8 or UTF-16
  shipped_files.py compare BIN BIN      two builds' files, byte for byte
  shipped_files.py unimported FILE DLL...
                                        none of the DLLs in FILE's import table:
                                        they are delay-loaded, not loaded at start
  shipped_files.py sizes BIN            each file's size in bytes
"""

import hashlib
import pathlib
import struct
import sys

SHIPPED = ["zolvan.exe", "UninstallZOLVAN.exe", "VB5StKit.dll", "Help.chm", "InstallZOLVAN.exe",
           "zolvan-cli.exe"]

EXPORT_DIRECTORY = 0
IMPORT_DIRECTORY = 1
RESOURCE_DIRECTORY = 2
DEBUG_DIRECTORY = 6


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
        at, size = self.directory(IMPORT_DIRECTORY)
        names = []
        for entry in range(at, at + size - 19, 20):
            name_rva = struct.unpack_from("<I", self.data, entry + 12)[0]
            if name_rva == 0:
                break
            start = self.file_offset(name_rva)
            names.append(self.data[start : self.data.index(b"\0", start)].decode("ascii"))
        return names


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


def main(argv: list[str]) -> int:
    if len(argv) >= 3 and argv[1] == "check":
        problems = check(pathlib.Path(argv[2]), [f.rstrip("/") for f in argv[3:]])
    elif len(argv) == 4 and argv[1] == "compare":
        problems = compare(pathlib.Path(argv[2]), pathlib.Path(argv[3]))
    elif len(argv) >= 4 and argv[1] == "unimported":
        problems = unimported(pathlib.Path(argv[2]), argv[3:])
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
