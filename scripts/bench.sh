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
cmake --build "$build" -j"$jobs" --target $benches
# The console program, for the benchmark of its whole run (skipped without it).
cmake --build "$build" -j"$jobs" --target TreskQC >/dev/null 2>&1 || true
if [ -x "$build/batch/TreskQC" ]; then
  export TRESKQC=$PWD/$build/batch/TreskQC
fi

results=$build/bench-results
mkdir -p "$results"
export GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=17179869184
for b in $benches; do
  [ -x "$build/$b" ] || { echo "bench: $b was not built (its module is missing)"; continue; }
  echo "bench: running $b" >&2
  "$build/$b" --benchmark_filter="$filter" --benchmark_min_warmup_time=0.5 --benchmark_format=json \
    --benchmark_out="$results/$b.json" --benchmark_out_format=json >"$results/$b.log" 2>&1 \
    || echo "bench: $b failed (see $results/$b.log)"
done

python3 - "$results" <<'EOF'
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
