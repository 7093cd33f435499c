#!/usr/bin/env bash
# Builds the core's benchmarks optimised and without the sanitizers (build/bench), runs them and
# writes bench/RESULTS.md (the figures, the machine, the date, the programs' sizes) and
# bench/scan_load.png (the reminder scan and the list file load against the row count).
# The fuzzing figures in RESULTS.md come from bench/fuzz.sh, which writes them into
# bench/fuzz_results.md; this script copies that file's table in.
# The whole-program figures under Wine come from bench/wine_run.sh and bench/wine_wakeups.sh,
# which this script runs first (BENCH_SKIP_WINE=1 leaves them as bench/wine_results.md and
# bench/wine_wakeups.md have them).
# BENCH_MIN_TIME (seconds per benchmark, default 0.5) trades time for steadier figures.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out="$root/build/bench/results"
min_time=${BENCH_MIN_TIME:-0.5}

if ! command -v gnuplot >/dev/null || ! command -v jq >/dev/null; then
  echo "== installing gnuplot (the plot) and jq (the table)"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends gnuplot-nox jq
fi

if [ "${BENCH_SKIP_WINE:-0}" != 1 ]; then
  bash bench/wine_run.sh
  bash bench/wine_wakeups.sh
fi
# Both programs, for their sizes.
for preset in win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target TavikHotkey >/dev/null
done

cmake -S . -B build/bench -DTAVIK_TARGET=native -DCMAKE_BUILD_TYPE=Release -DTAVIK_SANITIZE=OFF \
  >/dev/null
benches=(list_file_bench reminder_scan_bench sort_bench key_bench)
cmake --build build/bench -j2 --target "${benches[@]}"

mkdir -p "$out"
for b in "${benches[@]}"; do
  echo "== $b"
  "build/bench/bench/$b" --benchmark_min_time="$min_time" --benchmark_format=console \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$b.json" --benchmark_out_format=json
done

# One table row per benchmark: name, rows, wall time and CPU time in milliseconds, iterations.
table() {
  jq -r '.benchmarks[] | select(.aggregate_name == "median") |
    (if .time_unit == "ns" then 1e-6 elif .time_unit == "us" then 1e-3 elif .time_unit == "ms" then 1 else 1e3 end) as $f |
    "| \(.run_name | split("/")[0]) \(.label // "") | \(.run_name | split("/")[1] // "") | \(.real_time * $f * 1000 | round / 1000) | \(.cpu_time * $f * 1000 | round / 1000) | \(.iterations) |"' "$@"
}
# Row count and CPU milliseconds of one benchmark, for the plot.
series() {
  jq -r --arg n "$1" '.benchmarks[] | select(.aggregate_name == "median") |
    select(.run_name | startswith($n + "/")) |
    (if .time_unit == "ns" then 1e-6 elif .time_unit == "us" then 1e-3 elif .time_unit == "ms" then 1 else 1e3 end) as $f |
    "\(.run_name | split("/")[1]) \(.cpu_time * $f)"' "$2" >"$out/$1.dat"
}
series ScanTickZhCn "$out/reminder_scan_bench.json"
series ScanTickEnUs "$out/reminder_scan_bench.json"
series LoadList "$out/list_file_bench.json"
series SaveList "$out/list_file_bench.json"

gnuplot <<GNUPLOT
set terminal pngcairo size 800,500 noenhanced
set output "$root/bench/scan_load.png"
set title "CPU time against rows (Release build, $(date -u +%F))"
set logscale xy
set xlabel "rows"
set ylabel "ms (CPU)"
set key top left
set grid
set xrange [700:140000]
plot "$out/ScanTickZhCn.dat" with linespoints title "reminder scan, one tick (zh-CN)", \
     "$out/ScanTickEnUs.dat" with linespoints title "reminder scan, one tick (en-US)", \
     "$out/LoadList.dat" with linespoints title "list file load", \
     "$out/SaveList.dat" with linespoints title "list file save (with fsync)", \
     1 with lines dashtype 2 title "1 ms (scan goal at 10k rows)", \
     50 with lines dashtype 3 title "50 ms (load goal at 100k rows)"
GNUPLOT

cpu_ms() {  # CPU milliseconds of one benchmark run
  jq -r --arg n "$1" '.benchmarks[] | select(.run_name == $n and .aggregate_name == "median") |
    (if .time_unit == "ns" then 1e-6 elif .time_unit == "us" then 1e-3 elif .time_unit == "ms" then 1 else 1e3 end) as $f |
    .cpu_time * $f' "$2"
}
scan_ms=$(cpu_ms ScanTickEnUs/10000 "$out/reminder_scan_bench.json")
scan_zh_ms=$(cpu_ms ScanTickZhCn/10000 "$out/reminder_scan_bench.json")
load_ms=$(cpu_ms LoadList/100000 "$out/list_file_bench.json")
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { printf "%.3f ms: %s", v, (v < g ? "met" : "MISSED") }'; }

{
  echo "# Benchmark results"
  echo
  echo "Written by \`bash bench/run.sh\` on $(date -u '+%F %H:%M UTC')."
  echo
  echo "## Machine"
  echo
  echo "- CPU: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) logical cores"
  echo "- Memory: $(free -h | awk '/^Mem:/ {print $2}'); kernel $(uname -r); $(. /etc/os-release && echo "$PRETTY_NAME")"
  echo "- Compiler: $(g++ --version | head -1); Google Benchmark $(dpkg-query -W -f '${Version}' libbenchmark-dev 2>/dev/null || echo '?')"
  echo "- Load average when the run began: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  echo "The machine is shared: other builds and Wine tests ran at the same time, so wall times are"
  echo "noisy and CPU times are the steadier figure; repeatable instruction counts can be had with"
  echo "\`valgrind --tool=callgrind build/bench/bench/<bench> --benchmark_filter=<name>\`."
  echo
  echo "## Goals"
  echo
  echo "| goal | figure (CPU time) |"
  echo "|---|---|"
  echo "| one tick's scan of 10,000 reminders under 1 ms | en-US $(verdict "$scan_ms" 1); zh-CN $(verdict "$scan_zh_ms" 1) |"
  echo "| a 100,000-row list file loaded under 50 ms | $(verdict "$load_ms" 50) |"
  echo
  echo "## Core benchmarks"
  echo
  echo "Release build (\`-O3\` as CMake's Release gives it), no sanitizers; each benchmark three"
  echo "times, $min_time s or more each, the median shown. Times are per iteration, in milliseconds."
  echo
  echo "| benchmark | rows | wall ms | CPU ms | repetitions |"
  echo "|---|---|---|---|---|"
  for b in "${benches[@]}"; do table "$out/$b.json"; done
  echo
  echo "- \`SaveList\`/\`LoadList\`: a reminder list of five columns (two of them Chinese) written"
  echo "  to and read from this machine's files (temporary file, fsync, rename), GBK through iconv."
  echo "- \`ScanTick\`: one timer tick of the reminder scan over rows none of which is due, so every"
  echo "  row is tested; the time texts are read once and kept, so this is the steady tick (the first"
  echo "  tick after a load reads every text: about as long as the scan took before, 1-2 ms for"
  echo "  10,000 rows)."
  echo "- \`SortAscii\`/\`SortChineseIconv\`: a column click on 10,000 favourites."
  echo "- \`DispatchKey\`: one hotkey message over 256 entries, the matching one last."
  echo "- \`HideAllAndRestore\`: hide-all and the restore over 200 windows of the fake desktop (its"
  echo "  look-ups are linear, so part of this is the fake's own cost)."
  echo
  echo "![scan and load against rows](scan_load.png)"
  echo
  echo "## Program size"
  echo
  echo '```'
  bash bench/exe_size.sh
  echo '```'
  echo
  if [ -f bench/wine_results.md ]; then
    cat bench/wine_results.md
    echo
  fi
  if [ -f bench/wine_wakeups.md ]; then
    cat bench/wine_wakeups.md
    echo
  fi
  if [ -f bench/fuzz_results.md ]; then
    cat bench/fuzz_results.md
    echo
  fi
  if [ -f bench/notes.md ]; then
    cat bench/notes.md
  fi
} >bench/RESULTS.md
echo "Wrote bench/RESULTS.md and bench/scan_load.png"
