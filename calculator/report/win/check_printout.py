"""Prints the probe's report through the private CUPS server and checks the
printout: the lines in order, values in column 42 (line 18's right after its
colon) and a regular and a bold fixed-pitch font.

usage: check_printout.py WINE PROBE CUPS_DIR
"""
import os
import re
import subprocess
import sys
import time
from pathlib import Path

# (label, value, value starts in column 42); the blank lines leave no text.
EXPECTED = [
    ("Дата: 05.03.2024 Время: 14:07:09", None, False),
    ("--------------------------------", None, False),
    ("Входные данные", None, False),
    ("===================================================", None, False),
    ("Напряжение сети: ", "220", True),
    ("Выходное напряжение       :", "50", True),
    ("Максимальный сварочный ток:", "160", True),
    ("Сечение трансформатора    :", "42", True),
    ("Материал  I обмотки       :", "Медь", True),
    ("Материал II обмотки       :", "Алюминий", True),
    ("Тип сердечника            :", "Стержневой", True),
    ("Макс. индукция сердечника (Тл): ", "1,5", True),
    ("Расчетные данные", None, False),
    ("====================================================", None, False),
    ("Габаритная мощность трансформатора( вт):", "4225", True),
    ("Требуемая  мощность трансформатора (вт):", "1625", False),
    ("Количество витков  I обмотки   :", "237", True),
    ("Количество витков II обмотки   :", "54", True),
    ("Сечение провода  I обмотки(mm2):", "5,73", True),
    ("Сечение провода II обмотки(mm2):", "32", True),
    ("Максимальный ток I обмотки  (А):", "23,46", True),
    ("****************************************************", None, False),
]
VALUE_COLUMN = 42
DEADLINE_SECONDS = 60


def squeeze(text):
    # The text extraction merges runs of spaces inside a label.
    return re.sub(r" +", " ", text).strip()


def completed_jobs():
    # The server is the one CUPS_SERVER names; the C locale keeps the
    # listing's words as parsed here.
    listing = subprocess.run(["lpstat", "-W", "completed", "-o"], capture_output=True, text=True,
                             env={**os.environ, "LC_ALL": "C"}).stdout
    return {line.split()[0] for line in listing.splitlines() if line.strip()}


def wait_for_job(before):
    # The job's file is whole once the server counts the job as completed:
    # by then the backend that writes it has ended. The file alone could be
    # read half written.
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        if completed_jobs() - before:
            return True
        time.sleep(0.2)
    return False


def line_errors(actual, expected):
    errors = []
    if len(actual) != len(expected):
        errors.append(f"{len(actual)} text lines, expected {len(expected)}")
    for number, (got, (label, value, at_column)) in enumerate(zip(actual, expected), 1):
        if value is None:
            ok = squeeze(got) == squeeze(label)
        elif at_column:
            ok = (got[VALUE_COLUMN - 1:] == value
                  and squeeze(got[:VALUE_COLUMN - 1]) == squeeze(label))
        else:
            ok = got.endswith(":" + value) and squeeze(got) == squeeze(label + value)
        if not ok:
            errors.append(f"text line {number}: {got!r}, expected {label!r} + {value!r}")
    return errors


def font_errors(fonts):
    names = [line.split()[0] for line in fonts.splitlines()[2:] if line.strip()]
    fixed = [name for name in names if re.search("courier|mono", name, re.I)]
    errors = []
    if not any(re.search("bold", name, re.I) for name in fixed):
        errors.append(f"no bold fixed-pitch font among {names}")
    if not any(not re.search("bold", name, re.I) for name in fixed):
        errors.append(f"no regular fixed-pitch font among {names}")
    return errors


def main():
    wine, probe, cups = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    job, pdf = cups / "out" / "job.ps", cups / "out" / "job.pdf"
    job.unlink(missing_ok=True)
    pdf.unlink(missing_ok=True)
    before = completed_jobs()
    probe_run = subprocess.run([wine, probe], capture_output=True, text=True)
    if probe_run.returncode != 0:
        print(f"the probe could not print: {probe_run.stdout}{probe_run.stderr}")
        return 1
    if not wait_for_job(before):
        print(f"no job completed within {DEADLINE_SECONDS} s; {job} "
              f"{'exists' if job.exists() else 'is missing'}")
        # The server's word on the job, such as a filter that could not reach its file.
        log = cups / "log" / "error_log"
        if log.exists():
            print("".join(line for line in log.read_text(errors="replace").splitlines(True)
                          if "[Job" in line)[-4000:])
        return 1
    subprocess.run(["ps2pdf", job, pdf], check=True)
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                          text=True, check=True).stdout
    # The printer font's hyphen glyph comes back as a soft hyphen.
    lines = [line.rstrip() for line in text.replace("\u00ad", "-").replace("\f", "").splitlines()]
    lines = [line for line in lines if line]
    fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True, check=True).stdout
    errors = line_errors(lines, EXPECTED) + font_errors(fonts)
    for error in errors:
        print(error)
    if errors:
        print(text)
        print(fonts)
        return 1
    print(f"printout matches: {len(lines)} text lines, values in column {VALUE_COLUMN}, "
          "regular and bold fixed-pitch fonts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
