#!/usr/bin/env bash
# Builds the file readers' fuzz targets with clang (in build-fuzz/), seeds each from
# the game's own generated files and runs them all side by side for the given
# seconds each (default 60). Exits non-zero on any finding; the input that caused
# it is left in build-fuzz/findings/, named after its target.
#   bash tools/fuzz.sh [seconds]
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash tools/install-deps.sh clang
export CC="${CC:-clang}" CXX="${CXX:-clang++}"
build=build-fuzz
cmake -S . -B "$build" -DFUZZ=ON
cmake --build "$build" -j "$(nproc)"

root="$PWD/$build"
# The seeds' and targets' scratch files go to a folder of this run's own under
# TMPDIR (or /tmp), removed when it ends, a run stopped by a finding included.
# The saves flush every file they write: a TMPDIR in memory (/dev/shm) runs the
# settings' target many times faster.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/fuzz_XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
rm -rf "$root/seeds"
"$root/tests/fuzz/fuzz_seeds" "$PWD/game" "$root/seeds"
mkdir -p "$root/findings"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

targets=()
for exe in "$root"/tests/fuzz/*_fuzz; do targets+=("$(basename "$exe")"); done
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$root/corpus/$t"
  "$root/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$root/findings/$t-" \
    "$root/corpus/$t" "$root/seeds/$t" > "$root/findings/$t.log" 2>&1 &
  pids+=($!)
done
passed=0
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$root/findings/$t.log")
    echo "$t: no finding in ${runs:-?} runs"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "$t: FINDING (log $root/findings/$t.log)"
    tail -n 40 "$root/findings/$t.log"
    ls "$root/findings/$t-"* 2>/dev/null || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
