#!/usr/bin/env python3
"""Reads the record-code files of a predicted week (the race cards in
SHUTSUBAHYO, the result, second-scheme and short-text files in TEKICHU) the
way an outside program does: Python's csv module over the CP932 text. Every
line must parse and begin with its record code, and the lines that carry
texts from the data or the code table (the course line PL, the race line RC,
the horse lines HS) must each have as many cells as every other line of their
code in the file: a quote inside a text that ended its cell early would add
cells to that line alone. (The lines of hits and bets vary in length.)

    check_record_code_files.py APP_FOLDER [TEXT]

With TEXT (UTF-8), some race-card line must hold it inside one of its cells.
Prints every fault found and exits with 1 when there is one.
"""
import csv
import io
import pathlib
import re
import sys

faults = []


def fault(path, text):
    faults.append(f"{path}: {text}")


def rows_of(path):
    data = path.read_bytes()
    if data and not data.endswith(b"\r\n"):
        fault(path, "does not end with CR LF")
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError as e:
        fault(path, f"not CP932: {e}")
        return []
    try:
        return list(csv.reader(io.StringIO(text, newline=""), strict=True))
    except csv.Error as e:
        fault(path, f"csv: {e}")
        return []


def check_file(path):
    rows = rows_of(path)
    widths = {}
    for n, row in enumerate(rows, 1):
        if not row or not re.fullmatch(r"[A-Z][A-Z0-9]*", row[0]):
            fault(path, f"line {n}: no record code: {row[:2]}")
            continue
        if row[0] not in ("PL", "RC", "HS"):
            continue
        first = widths.setdefault(row[0], (len(row), n))
        if first[0] != len(row):
            fault(path, f"line {n}: {row[0]} with {len(row)} cells, {first[0]} at line {first[1]}")
    return rows


def main():
    folder = pathlib.Path(sys.argv[1])
    wanted = sys.argv[2] if len(sys.argv) > 2 else None
    files = sorted((folder / "SHUTSUBAHYO").glob("*.txt"))
    if not files:
        fault(folder / "SHUTSUBAHYO", "no race card")
    found = False
    for path in files:
        for row in check_file(path):
            found = found or (wanted is not None and any(wanted in cell for cell in row))
    day_files = sorted(p for p in (folder / "TEKICHU").glob("*.txt") if re.fullmatch(r"\d{14}\D.*", p.name))
    if not any(re.fullmatch(r"\d{14}lup.*", p.name) for p in day_files):
        fault(folder / "TEKICHU", "no result file")
    for path in day_files:
        if re.fullmatch(r"\d{14}(lup|twi).*", path.name):
            check_file(path)
        else:
            rows_of(path)  # the hit and total tables: quoted cells without record codes
    if wanted is not None and not found:
        fault(folder / "SHUTSUBAHYO", f"no cell holds {wanted!r}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
