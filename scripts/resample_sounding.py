#!/usr/bin/env python3
"""Resamples a sounding in the CSV input kind to a given record count.

    resample_sounding.py SOURCE RECORDS OUTPUT [SECONDS]

Writes SOURCE's header lines unchanged and RECORDS data lines evenly spaced
over the first SECONDS (6200 by default) of it, at times rounded to the
0.01 s the files carry: 12,400 records are 0.5 s apart, 620,000 records
0.01 s. Each value is the linear interpolation between the two source
records around its time, written with the source column's decimals (at
least one); a value missing in either of them is missing. The source's
times must be ascending. Used by scripts/bench.sh for the whole-process
measurements on a real ascent; deterministic.
"""
import sys


def main(argv):
    if len(argv) not in (4, 5):
        sys.exit(__doc__)
    source, records, output = argv[1], int(argv[2]), argv[3]
    seconds = float(argv[4]) if len(argv) == 5 else 6200.0
    head, rows = [], []
    with open(source) as f:
        for line in f:
            if line.startswith("Data,"):
                rows.append(line.rstrip("\n").split(",")[1:])
            else:
                head.append(line)
    if records < 1 or len(rows) < 2:
        sys.exit("resample_sounding: nothing to resample")
    step_cs = round(seconds * 100 / records)
    times = [float(r[0]) for r in rows]
    if step_cs < 1 or (records - 1) * step_cs / 100.0 > times[-1]:
        sys.exit("resample_sounding: %s holds less than %g s" % (source, seconds))
    decimals = [len(x.split(".")[1]) if "." in x else 0 for x in rows[1]]
    with open(output, "w") as out:
        out.writelines(head)
        j = 0
        for i in range(records):
            t = i * step_cs / 100.0
            while times[j + 1] < t:
                j += 1
            a, b = rows[j], rows[j + 1]
            w = (t - times[j]) / (times[j + 1] - times[j])
            cells = ["%.2f" % t]
            for k in range(1, len(a)):
                if a[k] == "" or b[k] == "":
                    cells.append("")
                    continue
                v = float(a[k]) + w * (float(b[k]) - float(a[k]))
                cells.append("%.*f" % (max(decimals[k], 1), v))
            out.write("Data," + ",".join(cells) + "\n")


if __name__ == "__main__":
    main(sys.argv)
