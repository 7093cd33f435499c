#!/usr/bin/env bash
# Runs every test: the core's unit tests (native, ASan + UBSan) and fuzz targets; then, under Wine, the adapters'
# tests, the e2e driver's self-tests and the end-to-end scenarios of the 64-bit build and, where
# the machine runs 32-bit programs, of the 32-bit build too (both are always built); the
# scenarios of the display's scale again at 144 and 192 DPI; those of several monitors on a display
# of three; last, that scripts/run.sh with no display saves its screenshot and returns.
# Installs what it needs first. TAVIK_WINE64_ONLY=1 tries the path of a machine that runs no
# 32-bit code. Screenshots of the pages land in build/screenshots/test/<build>, those at 144 and
# 192 DPI in build/screenshots/test/dpi144 and dpi192.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS

bash scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native
# The fuzz targets, a short fixed number of runs each (bench/fuzz.sh runs them long).
bash bench/fuzz.sh --quick

# Wine needs its prefix and a display before any Windows test runs. The clean-up is armed
# first, so that a start-up that fails half-way leaves no display or wineserver behind.
# shellcheck source=scripts/wine_env.sh
source scripts/wine_env.sh
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_init "$root/build"

for arch in win32 win64; do
  cmake --preset "$arch" >/dev/null
  cmake --build --preset "$arch"
done

# Both programs, read without Wine: they import only the libraries Windows takes from the system
# folder, and their entry point limits the library search to it before anything else. The check
# is shown to fail, too: on a list without comctl32, and on a program with the usual entry point.
echo "== The programs' imports and entry points"
bash scripts/check_exe.sh build/win32/TavikHotkey.exe build/win64/TavikHotkey.exe
if bash scripts/check_exe.sh --allow "kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll
    msvcrt.dll ole32.dll" build/win64/TavikHotkey.exe 2>"$root/build/check-exe.log" ||
  ! grep -q 'imports COMCTL32.dll' "$root/build/check-exe.log" ||
  bash scripts/check_exe.sh build/win64/tests/e2e/planted_program.exe 2>"$root/build/check-exe.log" ||
  ! grep -q 'the first call at the entry point' "$root/build/check-exe.log"; then
  echo "test: scripts/check_exe.sh passes what it must refuse" >&2
  exit 1
fi

shots="$root/build/screenshots/test"
rm -rf "$shots"

# The screenshots of a run, as PNG.
screenshots_to_png() {
  local bmp
  for bmp in "$1"/*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
  done
}

# The preload library of libfaketime, the one the faketime command uses.
faketime_library() {
  local library
  library=$(dpkg -L libfaketime 2>/dev/null | grep '/libfaketime\.so\.1$' | head -n 1)
  [ -n "$library" ] || {
    echo "test: libfaketime.so.1 not found (package libfaketime)" >&2
    return 1
  }
  echo "$library"
}

# Everything of one build: the program's own setting is a Chinese system; one scenario runs
# again on an English one.
wine_tests() {
  local arch=$1
  export TAVIK_SCREENSHOTS="$shots/$arch"
  mkdir -p "$TAVIK_SCREENSHOTS"
  echo "== Wine tests of the $arch build"
  LC_ALL=C.UTF-8 ctest --test-dir "build/$arch" --output-on-failure -R 'EnglishSystem'
  LC_ALL=zh_CN.UTF-8 ctest --test-dir "build/$arch" --output-on-failure \
    -E 'EnglishSystem|FullHourScenario|SnoozeScenario'
  # The full-hour scenarios, each alone, a few seconds before a full hour of a fake clock.
  local scenario
  for scenario in SlidesTheClockDownOverAnOrdinaryWindow LeavesTheClockAtRestOverAFullScreenWindow; do
    LC_ALL=zh_CN.UTF-8 faketime "$(date +%F) 08:59:50" \
      ctest --test-dir "build/$arch" --output-on-failure -R "FullHourScenario\\.$scenario\$"
  done
  # The snooze scenario moves the clock of the programs it starts while they run: libfaketime
  # takes its offset from a file that the scenario writes, read again each second; the tick
  # counts are left alone. libfaketime of this machine's own word size reaches the 64-bit loader
  # only (WINE.md).
  if [ "$arch" = win64 ]; then
    echo "+0" >"$root/build/faketime.rc"
    LC_ALL=zh_CN.UTF-8 LD_PRELOAD="$(faketime_library)" FAKETIME_TIMESTAMP_FILE="$root/build/faketime.rc" \
      FAKETIME_CACHE_DURATION=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
      ctest --test-dir "build/$arch" --output-on-failure -R '^SnoozeScenario\.'
  fi
  screenshots_to_png "$TAVIK_SCREENSHOTS"
}

# The pages and the clock at 150 % and 200 %: in a Wine prefix of its own for each DPI (Wine
# reads LogPixels when its server starts), the scenarios of the display's scale run again and
# save their screenshots. The 64-bit build only: the scale does not depend on the bitness.
scaled_tests() {
  local dpi=$1 begun=$SECONDS
  (
    trap wine_env_stop EXIT
    export TAVIK_WINE_DPI=$dpi
    wine_env_init "$root/build/dpi$dpi"
    export TAVIK_SCREENSHOTS="$shots/dpi$dpi"
    mkdir -p "$TAVIK_SCREENSHOTS"
    echo "== Wine tests of the win64 build at $dpi DPI"
    LC_ALL=zh_CN.UTF-8 ctest --test-dir build/win64 --output-on-failure -R '^ScaledScenario\.'
    screenshots_to_png "$TAVIK_SCREENSHOTS"
  )
  echo "== $dpi DPI took $((SECONDS - begun)) s (its prefix, its server and its scenarios)"
}

# Several monitors: the scenarios that need them, on a display of three monitors (the primary, one
# to its right, one above it: scripts/monitors.sh), in a Wine prefix of its own. The 64-bit build
# only: the placement does not depend on the bitness.
monitor_tests() {
  local begun=$SECONDS
  (
    # shellcheck source=scripts/monitors.sh
    source scripts/monitors.sh
    trap 'wine_env_stop; monitors_stop' EXIT
    monitors_start "$root/build/monitors"
    export TAVIK_WINE_NO_XVIDMODE=1
    wine_env_init "$root/build/monitors"
    echo "== Wine tests of the win64 build on three monitors"
    TAVIK_THREE_MONITORS=1 LC_ALL=zh_CN.UTF-8 ctest --test-dir build/win64 --output-on-failure \
      -R '^MonitorScenario\.'
  )
  echo "== Three monitors took $((SECONDS - begun)) s (the display, its prefix and its scenarios)"
}

wine_tests win64
case " $TAVIK_WINE_BITS " in
  *" 32 "*) wine_tests win32 ;;
  *) echo "== The 32-bit build is built, not run: 64-bit Wine only here" ;;
esac
scaled_tests 144
scaled_tests 192
monitor_tests

# The release archives: the four files and nothing else, the sums hold, the program is the one
# built here, 说明.txt is UTF-8 with its mark and CR LF line ends and its name is marked UTF-8 in
# the archive (or Windows shows it garbled). Unpacked into a Downloads folder whose path holds
# blanks and Chinese characters, each program that Wine runs here starts there as a user starts
# it, makes its data folder there and quotes that path in its autorun value (release_check).
echo "== The release archives"
bash scripts/package.sh >/dev/null
version=$(cat build/win64/version.txt)
unpacked_windows='C:\users\测试 用户\Downloads\Tavik 工具'
unpacked="$WINEPREFIX/drive_c/users/测试 用户/Downloads/Tavik 工具"
archive_fails() {
  echo "test: $1" >&2
  exit 1
}
# The general-purpose flags of the archive's central directory entry named $2, in hex.
zip_entry_flags() {
  local hex name entry
  hex=$(tail -c 4096 "$1" | od -An -v -tx1 | tr -d ' \n')
  name=$(printf '%s' "$2" | od -An -v -tx1 | tr -d ' \n')
  while [[ "$hex" == *504b0102* ]]; do
    hex=${hex#*504b0102}
    entry=504b0102$hex
    if [ "${entry:92:${#name}}" = "$name" ]; then
      echo "${entry:18:2}${entry:16:2}"
      return 0
    fi
  done
  return 1
}
check_archive() {
  local arch=$1 archive listed expected flags text
  archive="dist/TavikHotkey-$version-$arch.zip"
  [ -f "$archive" ] || archive_fails "scripts/package.sh made no $archive"
  listed=$(unzip -Z1 "$archive" | sort | tr '\n' ' ')
  expected=$(printf '%s\n' TavikHotkey.exe Help.chm 说明.txt SHA256SUMS | sort | tr '\n' ' ')
  [ "$listed" = "$expected" ] || archive_fails "$archive holds: $listed"
  flags=$(zip_entry_flags "$archive" 说明.txt) || archive_fails "$archive: no entry 说明.txt read"
  (((0x$flags & 0x800) != 0)) || archive_fails "$archive: the name 说明.txt is not marked UTF-8"
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  unzip -q "$archive" -d "$unpacked"
  (cd "$unpacked" && sha256sum --quiet --strict -c SHA256SUMS) ||
    archive_fails "$archive: the sums in SHA256SUMS do not hold"
  cmp -s "$unpacked/TavikHotkey.exe" "build/$arch/TavikHotkey.exe" ||
    archive_fails "$archive: TavikHotkey.exe is not build/$arch/TavikHotkey.exe"
  text="$unpacked/说明.txt"
  [ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' \n')" = efbbbf ] ||
    archive_fails "$archive: 说明.txt does not start with the UTF-8 byte-order mark"
  [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] ||
    archive_fails "$archive: 说明.txt has lines that do not end in CR LF"
  grep -q "Tavik快键工具箱 $version" "$text" || archive_fails "$archive: 说明.txt names no version"
  echo "$archive: the four files, the sums hold"
}
run_unpacked() {
  local arch=$1 loader=$2 bmp="$shots/release-$1.bmp"
  check_archive "$arch"
  LC_ALL=zh_CN.UTF-8 "$loader" "build/$arch/tests/e2e/release_check.exe" \
    "$unpacked_windows\\TavikHotkey.exe" "$version" "$(winepath_of "$bmp")" </dev/null ||
    archive_fails "the program unpacked from dist/TavikHotkey-$version-$arch.zip (see above)"
  for bmp in "$bmp" "${bmp%.bmp}-options.bmp"; do
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
  done
}
winepath_of() { echo "Z:${1//\//\\}"; }
run_unpacked win64 "$TAVIK_WINE64"
case " $TAVIK_WINE_BITS " in
  *" 32 "*) run_unpacked win32 wine ;;
  *) check_archive win32 ;;
esac
rm -rf "$unpacked"

# run.sh with no display, on its own display and wineserver. First a start-up that fails after
# the display and the wineserver have started (a loader that fails): it must leave neither
# running. Then a real run on each path of this machine: it must save the screenshot, end the
# program and return, and leave nothing running either.
wine_env_stop
export WINEPREFIX="$root/build/wineprefix"
left_running() {
  if [ -n "$(_wine_env_server_pid)" ] || [ -e "$root/build/wine_env.xvfb" ]; then
    echo "test: scripts/run.sh $1 left its wineserver or its display running" >&2
    exit 1
  fi
}
echo "== scripts/run.sh with no display, when Wine does not start"
if env -u DISPLAY TAVIK_WINE64=/bin/false timeout -k 10 300 bash scripts/run.sh \
  >"$root/build/run-check.log" 2>&1; then
  echo "test: scripts/run.sh with a failing Wine loader did not fail" >&2
  exit 1
fi
grep -q 'the Wine desktop did not start' "$root/build/run-check.log" || {
  cat "$root/build/run-check.log" >&2
  echo "test: scripts/run.sh with a failing Wine loader failed before starting Wine" >&2
  exit 1
}
left_running "after a failed start"

run_check() {
  local name=$1 shot="$shots/$1.png"
  shift
  echo "== scripts/run.sh with no display ($name)"
  if ! env -u DISPLAY "$@" TAVIK_RUN_SCREENSHOT="$shot" timeout -k 10 300 bash scripts/run.sh \
    >"$root/build/run-check.log" 2>&1; then
    cat "$root/build/run-check.log" >&2
    echo "test: scripts/run.sh with no display failed or did not return within 300 s" >&2
    exit 1
  fi
  if [ ! -s "$shot" ]; then
    echo "test: scripts/run.sh saved no screenshot at $shot" >&2
    exit 1
  fi
  left_running "with no display"
  echo "scripts/run.sh returned and left nothing running; its screenshot: $shot"
}
case " $TAVIK_WINE_BITS " in
  *" 32 "*)
    run_check run-win32
    run_check run-win64 TAVIK_WINE64_ONLY=1
    ;;
  *) run_check run-win64 ;;
esac

echo "Screenshots: $shots"
echo "All tests passed in $((SECONDS - started)) s"
