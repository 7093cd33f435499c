#!/usr/bin/env bash
# Runs every test: the core's unit tests (native, ASan + UBSan) and fuzz targets; then, under Wine, the adapters'
# tests, the e2e driver's self-tests and the end-to-end scenarios of the 64-bit build and, where
# the machine runs 32-bit programs, of the 32-bit build too (both are always built); the
# scenarios of the display's scale again at 144 and 192 DPI; last, that scripts/run.sh with no
# display saves its screenshot and returns.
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

# Everything of one build: the program's own setting is a Chinese system; one scenario runs
# again on an English one.
wine_tests() {
  local arch=$1
  export TAVIK_SCREENSHOTS="$shots/$arch"
  mkdir -p "$TAVIK_SCREENSHOTS"
  echo "== Wine tests of the $arch build"
  LC_ALL=C.UTF-8 ctest --test-dir "build/$arch" --output-on-failure -R 'EnglishSystem'
  LC_ALL=zh_CN.UTF-8 ctest --test-dir "build/$arch" --output-on-failure -E 'EnglishSystem'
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

wine_tests win64
case " $TAVIK_WINE_BITS " in
  *" 32 "*) wine_tests win32 ;;
  *) echo "== The 32-bit build is built, not run: 64-bit Wine only here" ;;
esac
scaled_tests 144
scaled_tests 192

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
