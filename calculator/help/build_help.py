#!/usr/bin/env python3
"""Compiles the help project into Help.chm with chmcmd, then writes the
context table (#IVB) itself.

chmcmd gets the table wrong: it leaves out context 0 and stores the build
machine's absolute path of each topic. So the compiler sees the project
without its [ALIAS] and [MAP] sections, and this script adds a #IVB that maps
every number to the topic's name inside the file, appending the names to
#STRINGS. The new streams go into the uncompressed section at the end of the
file and the directory chunk is rewritten to point at them.

Every build of the same sources gives the same bytes: the two time stamps
chmcmd writes (in the file's header and in #SYSTEM) are cleared, and chmcmd
runs with address randomisation off, as it writes two bytes of memory it
never set into the keyword index's map (which the compression then hides
from any later mending).

usage: build_help.py PROJECT.hhp OUTPUT.chm WORK_DIR [CHMCMD]
"""

import ctypes
import ctypes.util
import pathlib
import platform
import shutil
import struct
import subprocess
import sys

ENCODING = "cp1251"


class HelpBuildError(Exception):
    pass


# --- the project file -------------------------------------------------------


def read_sections(hhp: pathlib.Path) -> dict[str, list[str]]:
    sections: dict[str, list[str]] = {}
    current = None
    for raw in hhp.read_bytes().decode(ENCODING).splitlines():
        line = raw.strip()
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1].upper()
            sections.setdefault(current, [])
        elif current is not None and line and not line.startswith(";"):
            sections[current].append(line)
    return sections


def context_map(sections: dict[str, list[str]], hhp: pathlib.Path) -> dict[int, str]:
    aliases = {}
    for line in sections.get("ALIAS", []):
        name, sep, topic = line.partition("=")
        if not sep:
            raise HelpBuildError(f"{hhp}: [ALIAS] line without '=': {line}")
        aliases[name.strip()] = topic.strip().replace("\\", "/")
    result = {}
    for line in sections.get("MAP", []):
        parts = line.split()
        if len(parts) != 3 or parts[0].lower() != "#define":
            raise HelpBuildError(f"{hhp}: [MAP] line is not '#define NAME NUMBER': {line}")
        name, number = parts[1], int(parts[2], 0)
        if name not in aliases:
            raise HelpBuildError(f"{hhp}: [MAP] names {name}, which [ALIAS] does not define")
        if number in result:
            raise HelpBuildError(f"{hhp}: context {number} is mapped twice")
        result[number] = aliases[name]
    return result


def stage_project(hhp: pathlib.Path, sections: dict[str, list[str]], work: pathlib.Path) -> str:
    """Copies the sources into `work`, the project without its context map;
    returns the name of the file that the compiler will write."""
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    src = hhp.parent
    options = dict(line.split("=", 1) for line in sections.get("OPTIONS", []) if "=" in line)
    names = list(sections.get("FILES", []))
    names += [options[k] for k in ("Contents file", "Index file") if k in options]
    for name in names:
        if not (src / name).is_file():
            raise HelpBuildError(f"{hhp}: listed file '{name}' does not exist in {src}")
        shutil.copyfile(src / name, work / name)
    kept = []
    skipping = False
    for raw in hhp.read_bytes().decode(ENCODING).splitlines():
        line = raw.strip()
        if line.startswith("[") and line.endswith("]"):
            skipping = line[1:-1].upper() in ("ALIAS", "MAP")
        if not skipping:
            kept.append(raw)
    (work / hhp.name).write_bytes("\r\n".join(kept).encode(ENCODING) + b"\r\n")
    if "Compiled file" not in options:
        raise HelpBuildError(f"{hhp}: [OPTIONS] names no 'Compiled file'")
    return options["Compiled file"]


# --- reading a stream through libchm ----------------------------------------


class UnitInfo(ctypes.Structure):
    _fields_ = [
        ("start", ctypes.c_uint64),
        ("length", ctypes.c_uint64),
        ("space", ctypes.c_int),
        ("flags", ctypes.c_int),
        ("path", ctypes.c_char * 513),
    ]


def read_stream(chm: pathlib.Path, name: str) -> bytes:
    lib_name = ctypes.util.find_library("chm") or "libchm.so.1"
    lib = ctypes.CDLL(lib_name)
    lib.chm_open.restype = ctypes.c_void_p
    lib.chm_open.argtypes = [ctypes.c_char_p]
    lib.chm_close.argtypes = [ctypes.c_void_p]
    lib.chm_resolve_object.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(UnitInfo)]
    lib.chm_retrieve_object.restype = ctypes.c_int64
    lib.chm_retrieve_object.argtypes = [
        ctypes.c_void_p,
        ctypes.POINTER(UnitInfo),
        ctypes.c_char_p,
        ctypes.c_uint64,
        ctypes.c_int64,
    ]
    handle = lib.chm_open(str(chm).encode())
    if not handle:
        raise HelpBuildError(f"{chm}: libchm cannot open the compiled file")
    try:
        info = UnitInfo()
        if lib.chm_resolve_object(handle, name.encode(), ctypes.byref(info)) != 0:
            raise HelpBuildError(f"{chm}: the compiler wrote no {name}")
        buf = ctypes.create_string_buffer(info.length)
        got = lib.chm_retrieve_object(handle, ctypes.byref(info), buf, 0, info.length)
        if got != info.length:
            raise HelpBuildError(f"{chm}: {name} reads {got} of {info.length} bytes")
        return buf.raw
    finally:
        lib.chm_close(handle)


# --- the container ----------------------------------------------------------


def read_encint(data: bytes, pos: int) -> tuple[int, int]:
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, pos


def encint(value: int) -> bytes:
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


ITSP_SIZE = 0x54
PMGL_HEADER = 0x14
QUICKREF_EVERY = 5  # the compiler's density


def directory_entries(chunk: bytes) -> list[list]:
    count = struct.unpack_from("<H", chunk, len(chunk) - 2)[0]
    pos = PMGL_HEADER
    entries = []
    for _ in range(count):
        length, pos = read_encint(chunk, pos)
        name = chunk[pos : pos + length]
        pos += length
        space, pos = read_encint(chunk, pos)
        start, pos = read_encint(chunk, pos)
        size, pos = read_encint(chunk, pos)
        entries.append([name, space, start, size])
    return entries


def build_chunk(header: bytes, entries: list[list], chunk_size: int) -> bytes:
    body = bytearray()
    quickrefs = []
    for i, (name, space, start, size) in enumerate(entries, 1):
        entry = encint(len(name)) + name + encint(space) + encint(start) + encint(size)
        if i % QUICKREF_EVERY == 0:
            quickrefs.append(len(body))
        body += entry
    used = PMGL_HEADER + len(body)
    if used + 2 * (len(quickrefs) + 1) > chunk_size:
        raise HelpBuildError("the directory no longer fits its chunk")
    chunk = bytearray(chunk_size)
    chunk[:PMGL_HEADER] = header
    struct.pack_into("<I", chunk, 4, chunk_size - used)
    chunk[PMGL_HEADER:used] = body
    for n, offset in enumerate(quickrefs, 1):
        struct.pack_into("<H", chunk, chunk_size - 2 - 2 * n, offset)
    struct.pack_into("<H", chunk, chunk_size - 2, len(entries))
    return bytes(chunk)


def put_entry(entries: list[list], name: bytes, space: int, start: int, size: int) -> None:
    for entry in entries:
        if entry[0] == name:
            entry[1:] = [space, start, size]
            return
    at = next((i for i, e in enumerate(entries) if e[0].lower() > name.lower()), len(entries))
    entries.insert(at, [name, space, start, size])


ITSF_TIME_STAMP = 0x10
SYSTEM_TIME_STAMP = 10  # the #SYSTEM code of the compile time


def clear_time_stamps(data: bytearray, entries: list[list], content: int) -> None:
    data[ITSF_TIME_STAMP : ITSF_TIME_STAMP + 4] = bytes(4)
    system = next((e for e in entries if e[0] == b"/#SYSTEM"), None)
    if system is None or system[1] != 0:
        raise HelpBuildError("the compiler wrote no uncompressed #SYSTEM")
    pos, end = content + system[2] + 4, content + system[2] + system[3]
    while pos + 4 <= end:
        code, length = struct.unpack_from("<HH", data, pos)
        if code == SYSTEM_TIME_STAMP:
            data[pos + 4 : pos + 4 + length] = bytes(length)
        pos += 4 + length


def compiler_command(chmcmd: str, hhp: pathlib.Path) -> list[str]:
    """chmcmd on the project, with address randomisation off where setarch can do that."""
    command = [chmcmd, hhp.name]
    setarch = shutil.which("setarch")
    machine = platform.machine()
    if setarch and subprocess.run([setarch, machine, "-R", "true"], capture_output=True).returncode == 0:
        return [setarch, machine, "-R"] + command
    print("build_help: address randomisation cannot be switched off here, so this Help.chm "
          "may differ from another build's", file=sys.stderr)
    return command


def write_context_table(chm: pathlib.Path, contexts: dict[int, str]) -> None:
    strings = bytearray(read_stream(chm, "/#STRINGS"))
    ivb = bytearray()
    for number, topic in sorted(contexts.items()):
        ivb += struct.pack("<II", number, len(strings))
        strings += topic.encode(ENCODING) + b"\0"
    ivb = struct.pack("<I", len(ivb)) + ivb

    data = bytearray(chm.read_bytes())
    if data[:4] != b"ITSF" or struct.unpack_from("<I", data, 4)[0] != 3:
        raise HelpBuildError(f"{chm}: not a version 3 ITSF file")
    header0 = struct.unpack_from("<Q", data, 0x38)[0]
    dir_offset = struct.unpack_from("<Q", data, 0x48)[0]
    content = struct.unpack_from("<Q", data, 0x58)[0]
    if data[dir_offset : dir_offset + 4] != b"ITSP":
        raise HelpBuildError(f"{chm}: no directory header")
    chunk_size, _, depth = struct.unpack_from("<IiI", data, dir_offset + 0x10)
    chunks = struct.unpack_from("<I", data, dir_offset + 0x2C)[0]
    if depth != 1 or chunks != 1:
        raise HelpBuildError(f"{chm}: the directory spans {chunks} chunks; only one is handled")
    chunk_at = dir_offset + ITSP_SIZE
    chunk = bytes(data[chunk_at : chunk_at + chunk_size])
    if chunk[:4] != b"PMGL":
        raise HelpBuildError(f"{chm}: no directory listing chunk")
    if len(data) < content:
        raise HelpBuildError(f"{chm}: truncated before its content section")

    entries = directory_entries(chunk)
    for name, stream in ((b"/#STRINGS", strings), (b"/#IVB", ivb)):
        put_entry(entries, name, 0, len(data) - content, len(stream))
        data += stream
    data[chunk_at : chunk_at + chunk_size] = build_chunk(chunk[:PMGL_HEADER], entries, chunk_size)
    struct.pack_into("<Q", data, header0 + 8, len(data))
    clear_time_stamps(data, entries, content)
    chm.write_bytes(bytes(data))


def main(argv: list[str]) -> int:
    if len(argv) not in (4, 5):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    hhp = pathlib.Path(argv[1]).resolve()
    output = pathlib.Path(argv[2])
    work = pathlib.Path(argv[3])
    chmcmd = argv[4] if len(argv) == 5 else "chmcmd"
    try:
        sections = read_sections(hhp)
        contexts = context_map(sections, hhp)
        if not contexts:
            raise HelpBuildError(f"{hhp}: no context map in [ALIAS] and [MAP]")
        compiled = work / stage_project(hhp, sections, work)
        run = subprocess.run(compiler_command(chmcmd, hhp), cwd=work, capture_output=True,
                             text=True)
        if run.returncode != 0 or not compiled.is_file():
            raise HelpBuildError(f"{chmcmd} failed on {hhp}:\n{run.stdout}{run.stderr}")
        write_context_table(compiled, contexts)
        output.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(compiled, output)
    except (HelpBuildError, OSError, ValueError) as error:
        print(f"build_help: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
