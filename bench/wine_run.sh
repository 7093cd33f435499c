#!/usr/bin/env bash
# The whole-program benchmarks under Wine, TavikHotkey.exe side by side with minimal_hotkey.exe
# (bench/wine/minimal_hotkey.cpp: one window, one RegisterHotKey, a message loop, the same
# compiler flags), in one run on the 64-bit build, which every machine with Wine runs:
#   - program_bench (bench/wine/program_bench.cpp): start until every hotkey is held and until
#     the window is shown and painted (the first wait for input), a key press
#     until Notepad's process exists, hide-all of 200 windows and the show after it, and hide-all
#     of 50 windows with a hung program among them, with the longest answer meanwhile;
#   - idle: each program alone for IDLE_SECONDS (default 60) after it settled, TavikHotkey with
#     its clock on (as it starts), and again with the reminder page open: the wake-ups of its UI
#     thread per minute, CPU time of its threads (/proc/PID/task/*/schedstat, in ns),
#     the wake-ups (context switches of its threads) per second, what wineserver and the X server
#     spent meanwhile, and the resident memory at the end (VmRSS: the working set; RssAnon: the
#     part that is the program's own rather than shared files);
#   - the programs' sizes;
#   - the responsiveness run (tests/e2e/responsiveness_bench), when it is built.
# Writes bench/wine_results.md, which bench/run.sh copies into bench/RESULTS.md.
# BENCH_TAVIK_EXE=path measures that TavikHotkey.exe instead of the one built here.
# The machine is shared: run it when nothing else runs, and compare the ratios rather than the
# absolute figures.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${BENCH_ROUNDS:-10}
idle_seconds=${IDLE_SECONDS:-60}
out="$root/build/bench/wine"
mkdir -p "$out"

# shellcheck source=../scripts/wine_env.sh
source scripts/wine_env.sh
trap wine_env_stop EXIT
wine_env_init "$root/build"
export LC_ALL=zh_CN.UTF-8

cmake --preset win64 >/dev/null
targets=(TavikHotkey minimal_hotkey window_maker program_bench)
if grep -q responsiveness_bench tests/e2e/CMakeLists.txt; then targets+=(responsiveness_bench); fi
cmake --build build/win64 -j2 --target "${targets[@]}" >/dev/null
win=build/win64
bench_exe="$win/bench/wine/program_bench.exe"
# BENCH_TAVIK_EXE measures another build of the program (an earlier one, say) the same way.
tavik_exe=$(realpath "${BENCH_TAVIK_EXE:-$win/TavikHotkey.exe}")
tavik_folder="$root/build/bench-wine/Tavik 工具"

echo "== program_bench: $rounds rounds each"
"$TAVIK_WINE64" "$bench_exe" --tavik "$tavik_exe" \
  --minimal "$root/$win/minimal_hotkey.exe" --maker "$root/$win/tests/e2e/window_maker.exe" \
  --work "$root/build/bench-wine" --rounds "$rounds" | tr -d '\r' | tee "$out/program.txt"
if grep -q '^error' "$out/program.txt"; then exit 1; fi

# CPU nanoseconds of all threads of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
# Context switches of all threads of a process (each one a wake-up of a sleeping thread, or a
# preemption).
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s + 0}'
}
status_kb() { awk -v k="$2:" '$1 == k {print $2}' /proc/"$1"/status; }

wineserver_pid=$(_wine_env_server_pid)
xvfb_pid=$(pgrep -f "^Xvfb ${DISPLAY} " | head -1 || true)

# The UI thread's voluntary context switches: each one a wake-up from a wait for messages (the
# program's other threads are Wine's own).
ui_wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$1"/status; }

# idle NAME DIR EXE [ARG]: starts the program in DIR, lets it settle, and measures it. With
# IDLE_PAGE set, TavikHotkey is turned to that page first.
idle() {
  local name=$1 dir=$2 exe=$3
  shift 3
  (cd "$dir" && exec "$TAVIK_WINE64" "$exe" "$@" </dev/null >/dev/null 2>&1) &
  # Wine's loader becomes the program: the same process.
  local pid=$!
  sleep 10
  if [ -n "${IDLE_PAGE:-}" ]; then "$TAVIK_WINE64" "$bench_exe" --click-tab "$IDLE_PAGE"; sleep 2; fi
  if ! tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "$(basename "$exe")"; then
    echo "error $name did not start" >&2
    return 1
  fi
  local c0 s0 w0 x0 u0
  c0=$(cpu_ns "$pid"); s0=$(switches "$pid"); w0=$(cpu_ns "$wineserver_pid"); u0=$(ui_wakeups "$pid")
  x0=$([ -n "$xvfb_pid" ] && cpu_ns "$xvfb_pid" || echo 0)
  sleep "$idle_seconds"
  local c1 s1 w1 x1 u1
  c1=$(cpu_ns "$pid"); s1=$(switches "$pid"); w1=$(cpu_ns "$wineserver_pid"); u1=$(ui_wakeups "$pid")
  x1=$([ -n "$xvfb_pid" ] && cpu_ns "$xvfb_pid" || echo 0)
  {
    echo "idle_cpu_percent_$name $(awk -v a="$c0" -v b="$c1" -v t="$idle_seconds" 'BEGIN {printf "%.4f", (b - a) / (t * 1e7)}')"
    echo "idle_wakeups_per_s_$name $(awk -v a="$s0" -v b="$s1" -v t="$idle_seconds" 'BEGIN {printf "%.2f", (b - a) / t}')"
    echo "idle_ui_wakeups_per_min_$name $(awk -v a="$u0" -v b="$u1" -v t="$idle_seconds" 'BEGIN {printf "%.1f", (b - a) * 60 / t}')"
    echo "idle_wineserver_percent_$name $(awk -v a="$w0" -v b="$w1" -v t="$idle_seconds" 'BEGIN {printf "%.4f", (b - a) / (t * 1e7)}')"
    echo "idle_xserver_percent_$name $(awk -v a="$x0" -v b="$x1" -v t="$idle_seconds" 'BEGIN {printf "%.4f", (b - a) / (t * 1e7)}')"
    echo "rss_kb_$name $(status_kb "$pid" VmRSS)"
    echo "rss_anon_kb_$name $(status_kb "$pid" RssAnon)"
  } | tee -a "$out/idle.txt"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$TAVIK_WINE64" "$bench_exe" --delete-atoms
}

echo "== idle, ${idle_seconds} s each"
: >"$out/idle.txt"
idle tavik "$tavik_folder" "$tavik_folder/TavikHotkey.exe"
IDLE_PAGE=3 idle tavik_page "$tavik_folder" "$tavik_folder/TavikHotkey.exe"
idle minimal "$root/$win" "$root/$win/minimal_hotkey.exe" notepad
idle minimal_clock "$root/$win" "$root/$win/minimal_hotkey.exe" clock

if [ -f "$win/tests/e2e/responsiveness_bench.exe" ]; then
  echo "== responsiveness_bench"
  "$TAVIK_WINE64" "$win/tests/e2e/responsiveness_bench.exe" | tr -d '\r' |
    tee "$out/responsiveness.txt" || true
fi

# ---- the table ---------------------------------------------------------------------------------
value() { awk -v k="$1" '$1 == k {print $2}' "$out"/program.txt "$out"/idle.txt; }
ratio() { awk -v a="$(value "$1")" -v b="$(value "$2")" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g ? "met" : "MISSED")}'; }
size_tavik=$(stat -c %s "$tavik_exe")
size_minimal=$(stat -c %s "$win/minimal_hotkey.exe")
row() {  # what, TavikHotkey's key, the minimal program's key, unit, goal (ratio; empty: none)
  local r
  r=$(ratio "$2" "$3")
  printf '| %s | %s %s | %s %s | %s× | %s |\n' "$1" "$(value "$2")" "$4" "$(value "$3")" "$4" "$r" \
    "${5:+≤ $5×: $(verdict "$r" "$5")}"
}
idle_cpu=$(value idle_cpu_percent_tavik)
{
  echo "## The whole program under Wine, beside a minimal Win32 program"
  echo
  echo "\`bash bench/wine_run.sh\` on $(date -u '+%F %H:%M UTC'), Wine $("$TAVIK_WINE64" --version),"
  echo "the 64-bit programs, Xvfb, zh_CN.UTF-8; load average at the end $(cut -d' ' -f1-3 /proc/loadavg)."
  echo "Times are medians of $rounds rounds (after one warm-up), program_bench's own clock"
  echo "(\`QueryPerformanceCounter\`); the minimal program is \`bench/wine/minimal_hotkey.cpp\`."
  echo
  echo "| figure | TavikHotkey | minimal program | ratio | goal |"
  echo "|---|---|---|---|---|"
  row "start until every hotkey is held" start_tavik_ms start_minimal_ms ms 1.3
  row "the same, started with \"/load\" as at logon (no window shown)" start_tavik_load_ms start_minimal_ms ms
  row "start until the window is shown and painted (the first wait for input)" idle_tavik_ms idle_minimal_ms ms
  row "the same with \"/load\" (no window: until the first wait for input)" idle_tavik_load_ms idle_minimal_ms ms
  row "key press until Notepad's process exists" notepad_tavik_ms notepad_minimal_ms ms
  row "hide-all of 200 windows" hide_tavik_ms hide_minimal_ms ms 1.2
  row "showing the 200 windows again" show_tavik_ms show_minimal_ms ms
  printf '| hide-all of 50 windows with a hung program among them | %s ms | (waits for the hung program) | | < 1000 ms: %s |\n' \
    "$(value hide_hung_tavik_ms)" "$(awk -v v="$(value hide_hung_tavik_ms)" 'BEGIN {print (v < 1000 ? "met" : "MISSED")}')"
  printf '| showing them again | %s ms | | | < 1000 ms: %s |\n' \
    "$(value show_hung_tavik_ms)" "$(awk -v v="$(value show_hung_tavik_ms)" 'BEGIN {print (v < 1000 ? "met" : "MISSED")}')"
  printf '| longest answer to a message meanwhile | %s ms | | | < 100 ms: %s |\n' \
    "$(value answer_longest_hung_tavik_ms)" "$(awk -v v="$(value answer_longest_hung_tavik_ms)" 'BEGIN {print (v < 100 ? "met" : "MISSED")}')"
  row "working set (VmRSS) after start" rss_kb_tavik rss_kb_minimal KiB 1.5
  row "own memory (RssAnon) after start" rss_anon_kb_tavik rss_anon_kb_minimal KiB
  printf '| exe size | %s bytes | %s bytes | %s× | |\n' "$size_tavik" "$size_minimal" \
    "$(awk -v a="$size_tavik" -v b="$size_minimal" 'BEGIN {printf "%.2f", a / b}')"
  echo
  echo "Idle, ${idle_seconds} s each program alone after 10 s to settle (TavikHotkey with its clock on"
  echo "at rest and no reminder due; the second column with the reminder page open, which shows the"
  echo "time each second; the last column is the minimal program drawing the time once a second,"
  echo "\`minimal_hotkey clock\`):"
  echo
  echo "| figure | TavikHotkey | TavikHotkey, reminder page open | minimal program | minimal program with a 1 s clock | goal |"
  echo "|---|---|---|---|---|---|"
  idle_row() {  # what, key prefix, goal
    printf '| %s | %s | %s | %s | %s | %s |\n' "$1" "$(value "${2}_tavik")" "$(value "${2}_tavik_page")" \
      "$(value "${2}_minimal")" "$(value "${2}_minimal_clock")" "$3"
  }
  idle_row "wake-ups of the UI thread per minute" idle_ui_wakeups_per_min \
    "fewer than the minimal program's with its 1 s timer: $(awk -v a="$(value idle_ui_wakeups_per_min_tavik)" -v b="$(value idle_ui_wakeups_per_min_minimal_clock)" 'BEGIN {print (a < b ? "met" : "MISSED")}')"
  idle_row "CPU, % of one core" idle_cpu_percent \
    "< 0.05 %: $(awk -v v="$idle_cpu" 'BEGIN {print (v < 0.05 ? "met" : "MISSED")}')"
  idle_row "context switches per second (wake-ups and wineserver calls)" idle_wakeups_per_s ""
  idle_row "wineserver meanwhile, % of one core" idle_wineserver_percent ""
  idle_row "X server meanwhile, % of one core" idle_xserver_percent ""
  echo
  echo "Spread of the timed figures (min-max, ms):"
  echo "- start with /load: TavikHotkey $(value start_tavik_load_ms_min)-$(value start_tavik_load_ms_max)"
  echo "- first wait for input with /load: TavikHotkey $(value idle_tavik_load_ms_min)-$(value idle_tavik_load_ms_max)"
  for k in start idle notepad hide show; do
    echo "- $k: TavikHotkey $(value "${k}_tavik_ms_min")-$(value "${k}_tavik_ms_max"), minimal $(value "${k}_minimal_ms_min")-$(value "${k}_minimal_ms_max")"
  done
  if [ -s "$out/responsiveness.txt" ]; then
    echo
    echo "### Responsiveness run"
    echo
    echo '```'
    cat "$out/responsiveness.txt"
    echo '```'
  fi
} >bench/wine_results.md
echo "Wrote bench/wine_results.md"
