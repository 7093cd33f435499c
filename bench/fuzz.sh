#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build/fuzz and runs
# each over its seed corpus (tests/fuzz/corpus/<target>; what a run finds goes to
# build/fuzz/corpus/<target>, the repository's seeds stay as they are).
#   bash bench/fuzz.sh            the long run: FUZZ_RUNS runs (default 10,000,000) or
#                                 FUZZ_SECONDS seconds (default 3600) per target, whichever ends
#                                 first; writes bench/fuzz_results.md for bench/RESULTS.md
#   bash bench/fuzz.sh --quick    a short fixed number of runs per target (scripts/test.sh)
# FUZZ_TARGETS="list_file_fuzz ..." runs only those targets; the other targets' rows of
# bench/fuzz_results.md stay as they were.
# A crash, a leak or a failed check stops the script with the failing input in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
all_targets=(list_file_fuzz hotkey_text_fuzz time_text_fuzz alias_fuzz backup_fuzz)
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"

quick=false
if [ "${1:-}" = "--quick" ]; then quick=true; fi

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DTAVIK_TARGET=native -DTAVIK_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j2 --target "${targets[@]}"

runs=${FUZZ_RUNS:-10000000}
seconds=${FUZZ_SECONDS:-3600}
if $quick; then
  runs=20000
  seconds=20
fi

results=()
for t in "${targets[@]}"; do
  work="build/fuzz/corpus/$t"
  mkdir -p "$work"
  log="build/fuzz/$t.log"
  echo "== $t: up to $runs runs or $seconds s"
  if ! (cd build/fuzz && "./tests/fuzz/$t" -runs="$runs" -max_total_time="$seconds" \
    -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$root/build/fuzz/$t-" \
    "$root/$work" "$root/tests/fuzz/corpus/${t%_fuzz}") >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "fuzz: $t failed; the input is in build/fuzz/$t-*" >&2
    exit 1
  fi
  done_line=$(grep -aE '^Done [0-9]+ runs' "$log" | tail -1)
  done_runs=$(echo "$done_line" | awk '{print $2}')
  done_secs=$(echo "$done_line" | awk '{print $5}')
  echo "$t: $done_line"
  results+=("| $t | $done_runs | $done_secs | $(ls "$work" | wc -l) |")
done

# The row of each target: from this run, or else as the last results file had it.
rows=()
for t in "${all_targets[@]}"; do
  row=$(printf '%s\n' "${results[@]}" | grep "^| $t |" || true)
  [ -n "$row" ] || row=$(grep "^| $t |" bench/fuzz_results.md 2>/dev/null || true)
  [ -z "$row" ] || rows+=("$row")
done

if ! $quick; then
  {
    echo "## Fuzzing"
    echo
    echo "\`bash bench/fuzz.sh\`, last run on $(date -u '+%F %H:%M UTC') (${targets[*]}): clang's"
    echo "libFuzzer with AddressSanitizer and UBSan (leak detection on), each target until $runs runs"
    echo "or $seconds s, on the shared machine. No crash, no leak, no failed check."
    echo
    echo "| target | runs | seconds | corpus entries |"
    echo "|---|---|---|---|"
    printf '%s\n' "${rows[@]}"
  } >bench/fuzz_results.md
  echo "Wrote bench/fuzz_results.md"
fi
