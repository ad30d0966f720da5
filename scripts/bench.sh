#!/usr/bin/env bash
# Builds the release configuration, runs every benchmark under bench/ and
# prints, per stage, the time per record at 10^4, 10^5 and 10^6 records and
# the ratio of the 10^6 figure to the 10^4 one (flat cost is 1.0; a ratio
# above 1.5 is marked).
#
#   scripts/bench.sh [filter]   filter: a regular expression on benchmark
#                               names (all of them by default)
#
# TRESK_BENCH_BUILD names the build directory (build/release by default).
# The JSON results stay in <build>/bench-results/.
#
# A last section measures whole processes, each beside its floor in the same
# run, and prints ratios: TreskQC writing -w, -c, -n and -e of a 10^4-record
# dropsonde and ascent against a process that only reads the file and
# converts its numbers (bench/process_parse.cpp); "TreskQC -h" against a bare
# program that prints a line (bench/process_hello.cpp); the peak memory per
# record of a 10^6-record run above that of a 100-record one; the
# interactive program opening the bundled example dropsonde and showing its
# Raw page (bench/process_open_raw.cpp, offscreen) against the TreskQC run
# of that file; the real ascent of the test fixtures resampled to 12,400
# and 620,000 records (scripts/resample_sounding.py), TreskQC with all four
# outputs and with the message alone against the parse-only process, and
# the peak memory per record of the larger run. TRESK_BENCH_PROCESSES_ONLY=1 runs only that section;
# TRESK_BENCH_TRESKQC names another TreskQC to measure there.
#
# Every figure is taken warm: a warm-up run first, and memory that the
# process freed stays with it (the malloc tunables below), so that the
# 10^6-record runs, which take one iteration, are measured like the 10^4
# ones, which take hundreds. Without that, the single large iteration also
# pays for the first touch of every page it allocates (expensive on a
# virtual machine) while the small ones reuse theirs, and the ratio shows
# the page faults instead of the algorithm. The console-program benchmark
# (its own process every time) shows the cold cost.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TRESK_BENCH_BUILD:-build/release}
filter=${1:-.}
jobs=$(nproc)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRESK_BENCH=ON >/dev/null
benches=""
for f in bench/bench_*.cpp; do
  benches="$benches $(basename "$f" .cpp)"
done
if [ "${TRESK_BENCH_PROCESSES_ONLY:-0}" = 1 ]; then
  benches=""
else
  cmake --build "$build" -j"$jobs" --target $benches
fi
# The console program, for the benchmark of its whole run (skipped without it).
cmake --build "$build" -j"$jobs" --target TreskQC >/dev/null 2>&1 || true
if [ -x "$build/batch/TreskQC" ]; then
  export TRESKQC=$PWD/$build/batch/TreskQC
fi

results=$build/bench-results
mkdir -p "$results"
export GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=17179869184
[ -n "$benches" ] && for b in $benches; do
  [ -x "$build/$b" ] || { echo "bench: $b was not built (its module is missing)"; continue; }
  echo "bench: running $b" >&2
  "$build/$b" --benchmark_filter="$filter" --benchmark_min_warmup_time=0.5 --benchmark_format=json \
    --benchmark_out="$results/$b.json" --benchmark_out_format=json >"$results/$b.log" 2>&1 \
    || echo "bench: $b failed (see $results/$b.log)"
done

[ -n "$benches" ] && python3 - "$results" <<'EOF'
import json, os, sys

scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
sizes = [10000, 100000, 1000000]
rows = {}
for name in sorted(os.listdir(sys.argv[1])):
    if not name.endswith(".json"):
        continue
    program = name[:-5]
    try:
        data = json.load(open(os.path.join(sys.argv[1], name)))
    except (OSError, ValueError):
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        parts = b["name"].split("/")
        numbers = [i for i, p in enumerate(parts) if p.isdigit()]
        if not numbers:
            continue
        n = int(parts[numbers[-1]])
        stage = "/".join(p for i, p in enumerate(parts)
                         if i != numbers[-1] and p not in ("real_time",))
        seconds = b["real_time"] * scale[b.get("time_unit", "ns")]
        rows.setdefault((program, stage), {})[n] = seconds / n

def cell(v):
    if v is None:
        return "-"
    if v >= 1e-3:
        return "%.2f ms" % (v * 1e3)
    if v >= 1e-6:
        return "%.2f us" % (v * 1e6)
    return "%.1f ns" % (v * 1e9)

width = max([len("%s: %s" % k) for k in rows] + [5])
print("time per record (real time)")
print("%-*s %12s %12s %12s %8s" % (width, "stage", "10^4", "10^5", "10^6", "10^6/10^4"))
worse = 0
for key in sorted(rows):
    r = rows[key]
    line = "%-*s %12s %12s %12s" % (width, "%s: %s" % key, cell(r.get(10000)),
                                    cell(r.get(100000)), cell(r.get(1000000)))
    if r.get(10000) and r.get(1000000):
        ratio = r[1000000] / r[10000]
        mark = "  <-- above 1.5" if ratio > 1.5 else ""
        worse += ratio > 1.5
        line += " %8.2f%s" % (ratio, mark)
    else:
        other = ", ".join("%d: %s" % (n, cell(r[n])) for n in sorted(r) if n not in sizes)
        line += " %8s%s" % ("-", ("  (" + other + ")") if other else "")
    print(line)
if worse:
    print("%d stage(s) grow faster than allowed" % worse)
EOF

# Whole processes, each against its floor, measured in this run.
cmake --build "$build" -j"$jobs" --target TreskQC process_parse process_hello \
  process_synthetic >/dev/null
cmake --build "$build" -j"$jobs" --target process_open_raw >/dev/null 2>&1 || true
unset GLIBC_TUNABLES
python3 - "$build" "${TRESK_BENCH_TRESKQC:-$build/batch/TreskQC}" "$PWD" <<'EOF'
import os, shutil, statistics, subprocess, sys, tempfile, time

build, treskqc, source = (os.path.abspath(a) for a in sys.argv[1:4])
work = tempfile.mkdtemp(prefix="tresk-bench-")
env = {k: v for k, v in os.environ.items() if k != "TRESKCONFIG"}

def run(cmd, cwd=work, extra=None, out=subprocess.DEVNULL):
    """Runs one process; returns (seconds, peak resident set in bytes)."""
    e = dict(env, **(extra or {}))
    start = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=cwd, env=e, stdout=out, stderr=subprocess.PIPE)
    err = p.stderr.read()
    _, status, usage = os.wait4(p.pid, 0)
    seconds = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit("bench: %s failed (%d): %s" % (" ".join(cmd), p.returncode, err.decode()[-400:]))
    return seconds, usage.ru_maxrss * 1024

def pair(a, b, runs, **kw):
    """Times a and b alternately; the median of each (s)."""
    ta, tb = [], []
    run(a, **kw), run(b, **kw)   # warm the page cache
    for _ in range(runs):
        ta.append(run(a, **kw)[0])
        tb.append(run(b, **kw)[0])
    return statistics.median(ta), statistics.median(tb)

def synthetic(kind, n):
    path = os.path.join(work, "%s-%d.txt" % (kind, n))
    with open(path, "wb") as f:
        subprocess.run([os.path.join(build, "process_synthetic"), kind, str(n)], stdout=f, check=True)
    return path

def treskqc_all(path, tag):
    o = os.path.join(work, tag)
    return [treskqc, "-i", path, "-c", o + ".cls", "-e", o + ".csv", "-w", o + ".wmo", "-n", o + ".nc"]

parse = os.path.join(build, "process_parse")
rows = []
def show(what, a, b, limit):
    ratio = a / b
    mark = "  <-- above %.1f" % limit if ratio > limit else ""
    rows.append("%-52s %10.2f ms %10.2f ms %7.2f%s" % (what, a * 1e3, b * 1e3, ratio, mark))

print("\nwhole processes (median of alternate runs; ratio = program / floor)")
print("%-52s %13s %13s %7s" % ("", "program", "floor", "ratio"))
for kind, label in (("Lofta", "dropsonde"), ("Pirl", "ascent")):
    f = synthetic(kind, 10000)
    a, b = pair(treskqc_all(f, kind), [parse, f], 25)
    show("TreskQC -c -e -w -n, 10^4-record %s / parse-only" % label, a, b, 5.0)
a, b = pair([treskqc, "-h"], [os.path.join(build, "process_hello")], 40)
show("TreskQC -h / bare program", a, b, 2.0)

gui = os.path.join(build, "process_open_raw")
if os.access(gui, os.X_OK):
    example = os.path.join(source, "examples", "dropsonde_lofta.txt")
    home = os.path.join(work, "home")
    os.makedirs(home, exist_ok=True)
    # A scratch copy of the configuration: the program records the data
    # directory of the file it opened there.
    config = os.path.join(work, "config")
    shutil.copytree(os.path.join(source, "config"), config)
    extra = {"TRESKCONFIG": config, "QT_QPA_PLATFORM": "offscreen",
             "HOME": home, "XDG_CONFIG_HOME": home, "XDG_RUNTIME_DIR": home}
    os.chmod(home, 0o700)
    a, b = pair([gui, example], treskqc_all(example, "example"), 11, extra=extra)
    show("open example dropsonde, Raw page / TreskQC on it", a, b, 2.0)
else:
    rows.append("(the interactive program's measurement was not built)")
for r in rows:
    print(r)

# The real ascent of the test fixtures resampled to 12,400 and 620,000
# records (0.5 s and 0.01 s apart over its first 6200 s,
# scripts/resample_sounding.py): the whole run with all four outputs and
# with the message alone, each against the parse-only process of the same
# file (median of 10 alternate runs), and the peak memory per record of the
# larger run.
ascent = os.path.join(source, "tests", "fixtures", "real", "wyoming_upper.csv")
resampled = {}
for n in (12400, 620000):
    resampled[n] = os.path.join(work, "ascent-%d.csv" % n)
    subprocess.run([sys.executable, os.path.join(source, "scripts", "resample_sounding.py"),
                    ascent, str(n), resampled[n]], check=True)
rows = []
for n in (12400, 620000):
    f = resampled[n]
    a, b = pair(treskqc_all(f, "ascent"), [parse, f], 10)
    show("TreskQC -c -e -w -n, %d-record ascent / parse-only" % n, a, b, 4.0)
    a, b = pair([treskqc, "-i", f, "-w", os.path.join(work, "ascent.wmo")], [parse, f], 10)
    show("TreskQC -w, %d-record ascent / parse-only" % n, a, b, 3.0)
for r in rows:
    print(r)
t_asc, m_asc = run(treskqc_all(resampled[620000], "ascent"))
print("peak memory, 620,000-record ascent, -w -c -n -e: %.0f MB, %.0f bytes per record%s" %
      (m_asc / 1e6, m_asc / 620000, "  <-- above 620" if m_asc / 620000 > 620 else ""))

small = synthetic("Lofta", 100)
big = synthetic("Lofta", 1000000)
t_small, m_small = run(treskqc_all(small, "small"))
t_big, m_big = run(treskqc_all(big, "big"))
t4 = statistics.median(run(treskqc_all(synthetic("Lofta", 10000), "mid"))[0] for _ in range(5))
print("peak memory, 10^6-record dropsonde, -w -c -n -e: %.0f MB; %.0f bytes per record "
      "above the %.1f MB of a 100-record run%s" %
      (m_big / 1e6, (m_big - m_small) / 1e6, m_small / 1e6,
       "  <-- above 800" if (m_big - m_small) / 1e6 > 800 else ""))
print("TreskQC time per record: %.2f us at 10^4, %.2f us at 10^6, ratio 10^6/10^4 %.2f" %
      (t4 / 1e4 * 1e6, t_big / 1e6 * 1e6, (t_big / 1e6) / (t4 / 1e4)))
shutil.rmtree(work)
EOF
