#!/usr/bin/env bash
# Installs what is missing, builds the console program TreskQC (release
# build in build/release) and prints the TEMP DROP message it codes from the
# bundled example dropsonde (examples/dropsonde_lofta.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
log=build/run-example.log
mkdir -p build
if ! { cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release &&
       cmake --build build/release --target TreskQC -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "build failed (log: $log)" >&2
  exit 1
fi
# The built-in processing options, whatever tresk.xml the caller has around.
cd examples
env -u TRESKCONFIG ../build/release/batch/TreskQC -i dropsonde_lofta.txt -w
