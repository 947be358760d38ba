#!/usr/bin/env python3
"""The CLI's reference names the options zolvan-cli --help lists, and no other.

    cli_reference.py DOC ZOLVAN_CLI

The help's options are read from its table: the lines that begin with an
option at the table's indent (a description that runs on is indented
further, and the lines around the table name options only in passing). The
document's are every option it names anywhere.
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9]*(?:-[a-z0-9]+)*")


def indent(line):
    return len(line) - len(line.lstrip())


def help_options(text):
    rows = [line for line in text.splitlines() if re.match(r"\s+-", line)]
    if not rows:
        return set()
    table = min(indent(line) for line in rows)
    names = set()
    for line in rows:
        if indent(line) == table:
            # The synopsis ends where the description begins, after two spaces.
            synopsis = re.split(r"\s{2,}", line.strip())[0]
            names.update(OPTION.findall(synopsis))
    return names


def main():
    doc, program = sys.argv[1:3]
    run = subprocess.run([program, "--help"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{program} --help ended with {run.returncode}:\n{run.stderr}")
    listed = help_options(run.stdout)
    if not listed:
        sys.exit(f"{program} --help lists no options:\n{run.stdout}")
    with open(doc, encoding="utf-8") as f:
        named = set(OPTION.findall(f.read()))
    failed = False
    for names, where, not_where in ((named - listed, doc, "--help"),
                                    (listed - named, "--help", doc)):
        if names:
            print(f"{where} names {', '.join(sorted(names))}, which {not_where} does not")
            failed = True
    if failed:
        sys.exit(1)
    print(f"{doc} and --help name the same {len(listed)} options")


if __name__ == "__main__":
    main()
