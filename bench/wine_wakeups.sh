#!/usr/bin/env bash
# TavikHotkey's wake-ups while another program moves a caret and a window 100 times a second
# (bench/wine/mover.cpp), beside its wake-ups idle, and the same of the minimal program
# (bench/wine/minimal_hotkey.cpp), in one run on the 64-bit build: each program started as a user
# starts it (TavikHotkey's main window shown, its clock on), 10 s to settle, then SECONDS_EACH
# (default 10) seconds each: idle; the mover behind (the program's window stays in front); the
# mover in front. Counts the voluntary context switches of the program's UI thread (each one a
# wake-up from its wait for messages). Writes bench/wine_wakeups.md, which bench/run.sh copies
# into bench/RESULTS.md after bench/wine_results.md.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${SECONDS_EACH:-10}

# shellcheck source=../scripts/wine_env.sh
source scripts/wine_env.sh
trap wine_env_stop EXIT
wine_env_init "$root/build"
export LC_ALL=zh_CN.UTF-8

cmake --preset win64 >/dev/null
cmake --build build/win64 -j2 --target TavikHotkey minimal_hotkey mover program_bench >/dev/null
win=build/win64
work="$root/build/bench-wakeups"
folder="$work/Tavik 工具"
rm -rf "$work"
mkdir -p "$folder"
cp "$win/TavikHotkey.exe" "$folder/"
"$TAVIK_WINE64" "$win/bench/wine/program_bench.exe" --delete-atoms

ui_wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$1"/status; }

# measure PROGRAM NAME [MOVER ARGS]: the program's wake-ups over `seconds`, with the mover
# running if asked.
declare -A wakeups moves
measure() {
  local program=$1 name=$2 u0 u1 mover=""
  shift 2
  u0=$(ui_wakeups "$pid")
  if [ $# -gt 0 ]; then
    "$TAVIK_WINE64" "$win/bench/wine/mover.exe" "$seconds" "$@" | tr -d '\r' >"$work/$name.txt"
    mover=$(awk '$1 == "moves" {print $2}' "$work/$name.txt")
  else
    sleep "$seconds"
  fi
  u1=$(ui_wakeups "$pid")
  wakeups[$program.$name]=$((u1 - u0))
  moves[$name]=${mover:-0}
  echo "$program, $name: $((u1 - u0)) wake-ups in $seconds s, ${mover:-0} moves"
}

# run PROGRAM DIR EXE [ARG]: starts it, lets it settle, measures it idle and beside the mover.
run() {
  local program=$1 dir=$2 exe=$3
  shift 3
  (cd "$dir" && exec "$TAVIK_WINE64" "$exe" "$@" </dev/null >/dev/null 2>&1) &
  pid=$!
  sleep 10
  if ! tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "$(basename "$exe")"; then
    echo "error $program did not start" >&2
    exit 1
  fi
  measure "$program" idle
  measure "$program" background background
  measure "$program" front front
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$TAVIK_WINE64" "$win/bench/wine/program_bench.exe" --delete-atoms
}
run tavik "$folder" "$folder/TavikHotkey.exe"
run minimal "$root/$win" "$root/$win/minimal_hotkey.exe" notepad

per_minute() { awk -v n="$1" -v t="$seconds" 'BEGIN {printf "%.1f", n * 60 / t}'; }
row() {  # what, key
  printf '| %s | %s | %s (%s a minute) | %s (%s a minute) |\n' "$1" "${moves[$2]:--}" \
    "${wakeups[tavik.$2]}" "$(per_minute "${wakeups[tavik.$2]}")" \
    "${wakeups[minimal.$2]}" "$(per_minute "${wakeups[minimal.$2]}")"
}
{
  echo "## Wake-ups while another program moves a caret and a window"
  echo
  echo "\`bash bench/wine_wakeups.sh\` on $(date -u '+%F %H:%M UTC'), Wine $("$TAVIK_WINE64" --version),"
  echo "the 64-bit programs, each started as a user starts it (TavikHotkey's main window shown, its"
  echo "clock on at rest), 10 s to settle, then $seconds s of each row; \`bench/wine/mover.exe\` moves"
  echo "its caret and its window by a pixel 100 times a second, clear of the programs' windows."
  echo "Wake-ups are the voluntary context switches of the program's UI thread; the minimal program"
  echo "(\`bench/wine/minimal_hotkey.cpp\`) follows nothing. What the figures mean, and what the"
  echo "program does on Windows, where the events come: bench/notes.md."
  echo
  echo "| $seconds s of | moves (caret and window, each) | TavikHotkey's wake-ups | the minimal program's |"
  echo "|---|---|---|---|"
  moves[idle]=-
  row "idle" idle
  row "the mover behind the program's window" background
  row "the mover in front" front
} >bench/wine_wakeups.md
echo "Wrote bench/wine_wakeups.md"
