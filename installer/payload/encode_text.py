"""Writes a UTF-8 text source as the exact Windows-1251 bytes of a payload item.

encode_text.py SOURCE OUTPUT LINE_END ZEROS
  LINE_END  "crlf": every line ends with CR LF; "none": the source holds one
            line, written without a line end
  ZEROS     number of zero bytes after the text
"""
import sys


def encode(source: str, line_end: str, zeros: int) -> bytes:
    lines = source.splitlines()
    if line_end == "none":
        if len(lines) != 1:
            raise ValueError(f"a text without line ends must be one line, not {len(lines)}")
        ending = ""
    elif line_end == "crlf":
        ending = "\r\n"
    else:
        raise ValueError(f"unknown line end {line_end!r}")
    return "".join(line + ending for line in lines).encode("cp1251") + b"\0" * zeros


def main() -> int:
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    source_path, output_path, line_end, zeros = sys.argv[1:]
    with open(source_path, encoding="utf-8") as source:
        data = encode(source.read(), line_end, int(zeros))
    with open(output_path, "wb") as output:
        output.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
