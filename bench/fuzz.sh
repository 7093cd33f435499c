#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build/fuzz and runs
# each over its seed corpus (tests/fuzz/corpus/<target>; what a run finds goes to
# build/fuzz/corpus/<target>, the repository's seeds stay as they are).
#   bash bench/fuzz.sh            the long run: FUZZ_RUNS runs (default 10,000,000) or
#                                 FUZZ_SECONDS seconds (default 3600) per target, whichever ends
#                                 first; writes bench/fuzz_results.md for bench/RESULTS.md
#   bash bench/fuzz.sh --quick    a short fixed number of runs per target (scripts/test.sh)
# A crash, a leak or a failed check stops the script with the failing input in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=(list_file_fuzz hotkey_text_fuzz time_text_fuzz alias_fuzz)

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
  done_line=$(grep -E '^Done [0-9]+ runs' "$log" | tail -1)
  done_runs=$(echo "$done_line" | awk '{print $2}')
  done_secs=$(echo "$done_line" | awk '{print $5}')
  echo "$t: $done_line"
  results+=("| $t | $done_runs | $done_secs | $(ls "$work" | wc -l) |")
done

if ! $quick; then
  {
    echo "## Fuzzing"
    echo
    echo "\`bash bench/fuzz.sh\` on $(date -u '+%F %H:%M UTC'): clang's libFuzzer with AddressSanitizer"
    echo "and UBSan (leak detection on), each target until $runs runs or $seconds s, on the shared"
    echo "machine. No crash, no leak, no failed check."
    echo
    echo "| target | runs | seconds | corpus entries |"
    echo "|---|---|---|---|"
    printf '%s\n' "${results[@]}"
  } >bench/fuzz_results.md
  echo "Wrote bench/fuzz_results.md"
fi
