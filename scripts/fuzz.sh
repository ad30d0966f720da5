#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each of them:
#
#   scripts/fuzz.sh [seconds]   every target for that long (default 600), all
#                               of them at once
#   scripts/fuzz.sh --ci        every target for about 60 s (the short run of
#                               the test command)
#
# The working corpora live in fuzz/corpus/<target>/, seeded from the project's
# fixtures, examples and configuration file on every run (nothing big is kept
# twice in the repository). An input that crashes a target, trips a
# sanitizer, leaks, runs out of memory or takes too long is saved under
# build/fuzz/findings/ and fails the script; so does a missing clang (the
# install script provides it), a fuzz build that cannot be made, and a target
# that ends with an error without saving an input. A warning of the compiler
# on the project's own code fails the fuzz build (TRESK_WERROR).
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=600
ci=0
case "${1:-}" in
  --ci) ci=1; seconds=60 ;;
  "") ;;
  *[!0-9]*) echo "usage: scripts/fuzz.sh [seconds] | --ci" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac

if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz: clang is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

build=build/fuzz
mkdir -p build
targets="fuzz_sounding fuzz_settings fuzz_config fuzz_options"
jobs=$(nproc)
if ! CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
       -DTRESK_FUZZ=ON -DTRESK_BENCH=OFF -DTRESK_WERROR=ON >"$build.cmake.log" 2>&1 \
   || ! cmake --build "$build" -j"$jobs" --target $targets >"$build.build.log" 2>&1; then
  echo "fuzz: the fuzz build failed; the end of its log:" >&2
  tail -n 30 "$build.build.log" "$build.cmake.log" 2>/dev/null >&2
  exit 1
fi

# Targets: fuzz_sounding (any bytes as a sounding file, through the whole
# chain), fuzz_settings (any option values on the sample soundings),
# fuzz_config (any bytes as the configuration file), fuzz_options (any
# argument vector through the option parser).
# Seeds: one file per input kind, the configuration file, regression inputs.
seed() {  # seed <target> <file>...
  local dir=fuzz/corpus/$1 f
  shift
  mkdir -p "$dir"
  for f in "$@"; do
    [ -f "$f" ] && cp "$f" "$dir/seed-$(basename "$f")"
  done
}
seed fuzz_sounding tests/fixtures/input/* tests/fixtures/run/* tests/fixtures/regress/sounding-*
for f in examples/*.txt; do
  # The first lines of each example: its header and the start of its records.
  [ -f "$f" ] && head -n 150 "$f" >"fuzz/corpus/fuzz_sounding/seed-head-$(basename "$f")"
done
# Option values: one option set to each telling value, on each sample sounding.
mkdir -p fuzz/corpus/fuzz_settings
for i in 0 1 2 3 4 5 6 7 8 9 10 11 12; do
  printf "\\x$(printf %02x $((i * 7)))\\x$(printf %02x $i)" >"fuzz/corpus/fuzz_settings/seed-$i"
done
seed fuzz_settings tests/fixtures/regress/settings-*
seed fuzz_config config/tresk.xml tests/fixtures/regress/config-*
seed fuzz_options tests/fixtures/regress/options-*
options_seed() {  # options_seed <name> <arg>...: arguments joined by NUL bytes
  local name=$1 first=1 a
  shift
  for a in "$@"; do
    if [ $first = 1 ]; then first=0; else printf '\0'; fi
    printf '%s' "$a"
  done >"fuzz/corpus/fuzz_options/seed-$name"
}
options_seed full -i in.txt -e out.csv -c out.cls -w out.wmo -n out.nc -v -a -s set
options_seed long --input=x --csv:y --class --wmo=- --netcdf z --verbose --config=s
options_seed cluster -vh -ifile -cxyz -w- -e -w
options_seed abbrev --in x --INPUT y --cs --csva --c=x --foo=bar --verbose=1 --vh -I x
options_seed ends - "" -- -i x
options_seed table "i:input  <file>" "-x?hidden" "e+list <v>" "w*many" "q" "" "zz"

findings=$build/findings
mkdir -p "$findings/earlier"
# Inputs saved by an earlier run are kept aside, so only new ones count.
for f in "$findings"/fuzz_*; do
  [ -f "$f" ] && mv "$f" "$findings/earlier/"
done
echo "fuzz: running $targets for ${seconds} s each"
declare -A max_len=([fuzz_sounding]=32768 [fuzz_settings]=200 [fuzz_config]=16384 [fuzz_options]=2048)
pids=()
for t in $targets; do
  "$build/fuzz/$t" "fuzz/corpus/$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" \
    -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$findings/$t-" >"$build/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
i=0
for t in $targets; do
  wait "${pids[$i]}"
  rc=$?
  i=$((i + 1))
  found=$(ls "$findings/$t-"* 2>/dev/null)
  if [ -n "$found" ]; then
    echo "fuzz: $t FOUND a problem (exit $rc): $found"
    grep -E "^==[0-9]+==ERROR|runtime error|^finding:|SUMMARY" "$build/$t.log" | head -5
    failed=1
  elif [ $rc -ne 0 ]; then
    echo "fuzz: $t ended with exit $rc but saved no input; the end of $build/$t.log:"
    tail -n 10 "$build/$t.log"
    failed=1
  else
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$')
    echo "fuzz: $t clean (${runs:-?} inputs)"
  fi
done
if [ $failed -ne 0 ]; then
  echo "fuzz: replay a finding with $build/fuzz/<target> <file>; add it under tests/fixtures/regress/"
  exit 1
fi
exit 0
