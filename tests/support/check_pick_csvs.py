#!/usr/bin/env python3
"""Reads the pick CSVs, the 単勝 bet lists and the day speed exports of one
phase of a predicted week the way an outside program does: Python's csv
module over the CP932 text, and checks the picks' payouts against the week's
payout records (HRTHISWEEKN.dat) and the speed lines against the runner files.

    check_pick_csvs.py APP_FOLDER entries|results

Prints every fault found and exits with 1 when there is one.
"""
import csv
import io
import pathlib
import re
import sys

RUNNER_RECORD_LENGTH = 24024  # one record per horse number in RACE/<RaceKey>.dat
HR_RECORD_LENGTH = 719  # HRTHISWEEKN.dat: one payout record per race

faults = []


def fault(path, text):
    faults.append(f"{path}: {text}")


def rows_of(path):
    """The rows of a CP932 CSV whose every line ends with CR LF."""
    data = path.read_bytes()
    if not data.endswith(b"\r\n"):
        fault(path, "does not end with CR LF")
    if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
        fault(path, "a line end other than CR LF")
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError as e:
        fault(path, f"not CP932: {e}")
        return []
    return list(csv.reader(io.StringIO(text, newline=""), strict=True))


def payout_records(folder):
    """The last payout record of each race key (year, month-day, course, race number)."""
    data = (folder / "HRTHISWEEKN.dat").read_bytes()
    records = {}
    for at in range(0, len(data) - HR_RECORD_LENGTH + 1, HR_RECORD_LENGTH):
        record = data[at:at + HR_RECORD_LENGTH]
        records[(record[11:21] + record[25:27]).decode("ascii")] = record
    return records


def earned(record, horse, arrival):
    """The 単勝 and 複勝 payouts of a pick: by arrival place, from the entries naming the horse."""
    if record is None or arrival not in (1, 2, 3):
        return "", ""
    code = f"{horse:02d}".encode("ascii")

    def paid(offset, entries):
        for n in range(entries):
            entry = record[offset + 13 * n:offset + 13 * (n + 1)]
            if entry[:2] == code:
                return entry[2:11].decode("ascii")
        return ""

    return (paid(102, 3) if arrival == 1 else ""), paid(141, 5)


def check_pick_files(folder, phase):
    results = phase == "results"
    payouts = payout_records(folder) if results else {}
    lines = 0
    for sub, plain, rcm in (("TANFUKU", "tnfk.csv", "tnfkRCM.csv"), ("TANFUKU2", "tnfk2.csv", "tnfkRCM2.csv")):
        tail = rcm if results else plain
        files = sorted(p for p in (folder / sub).iterdir() if re.fullmatch(r"\d{14}" + re.escape(tail), p.name))
        if not files:
            fault(folder / sub, f"no *{tail}")
        for path in files:
            rows = rows_of(path)
            if len(rows) < 2:
                fault(path, f"{len(rows)} lines, title and heading expected")
                continue
            expected = [1, 11 if results else 9] + [19 if results else 17] * (len(rows) - 2)
            for n, (row, want) in enumerate(zip(rows, expected), 1):
                if len(row) != want:
                    fault(path, f"line {n}: {len(row)} fields, {want} expected")
            if not rows[0][0].startswith("単勝・複勝 数量化" + ("1" if sub == "TANFUKU" else "2") + "位 "):
                fault(path, f"title {rows[0][0]!r}")
            for n, row in enumerate(rows[2:], 3):
                if len(row) != expected[-1]:
                    continue
                if not re.fullmatch(r"第\d\dR", row[1]):
                    fault(path, f"line {n}: race cell {row[1]!r}")
                if not row[-1].endswith("ｍ"):
                    fault(path, f"line {n}: distance cell {row[-1]!r}")
                if results:
                    race_key = path.name[:10] + row[1][1:3]
                    want = earned(payouts.get(race_key), int(row[3]), int(row[5]))
                    if tuple(row[7:9]) != want:
                        fault(path, f"line {n}: payouts {row[7:9]}, {list(want)} expected")
                elif row[5:7] != ["", ""]:
                    fault(path, f"line {n}: payouts {row[5:7]} before the results")
            lines += len(rows) - 2
    if lines == 0:
        fault(folder, "no race line in any pick file")


def check_tansho_files(folder):
    files = sorted((folder / "TANSHO").glob("*.csv"))
    if not files:
        fault(folder / "TANSHO", "no bet list")
    for path in files:
        rows = rows_of(path)
        if len(rows) not in (1, 2):
            fault(path, f"{len(rows)} lines, 1 or 2 expected")
        for n, row in enumerate(rows, 1):
            if len(row) != 6 or row[3] != "01" or row[5] != "100" or not re.fullmatch(r"\d\d", row[4]):
                fault(path, f"line {n}: {row}")
            elif not path.name.startswith(row[0][2:8]) or not path.name.endswith(row[2] + "R.csv"):
                fault(path, f"line {n} names another race: {row}")


def check_speed_files(folder):
    files = sorted((folder / "SOKUDO").glob("HR*.csv"))
    if not files:
        fault(folder / "SOKUDO", "no speed export")
    for path in files:
        for n, row in enumerate(rows_of(path), 1):
            race_id = row[0]
            if not re.fullmatch(r"\d{16}", race_id) or "HR" + race_id[:8] + ".csv" != path.name:
                fault(path, f"line {n}: race id {race_id!r}")
                continue
            runner_file = folder / "RACE" / (race_id[:10] + race_id[14:] + ".dat")
            runners = runner_file.stat().st_size // RUNNER_RECORD_LENGTH
            if len(row) != 1 + 2 * runners:
                fault(path, f"line {n}: {len(row)} fields for {runners} runners")
                continue
            speeds, ranks = row[1::2], row[2::2]
            if not all(re.fullmatch(r"[1-9]\d*|0", s) for s in speeds):
                fault(path, f"line {n}: speeds {speeds}")
            if sorted(ranks) != [f"{r:02d}" for r in range(1, runners + 1)]:
                fault(path, f"line {n}: ranks {ranks}")


def main():
    folder, phase = pathlib.Path(sys.argv[1]), sys.argv[2]
    check_pick_files(folder, phase)
    check_tansho_files(folder)
    check_speed_files(folder)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
