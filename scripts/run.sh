#!/usr/bin/env bash
# Builds TavikHotkey.exe (32-bit and 64-bit) and starts it under Wine: the 32-bit program, or
# the 64-bit one where the machine runs no 32-bit code (or TAVIK_WINE64_ONLY=1). On a usable
# $DISPLAY it runs there until you end it; with no display it starts a virtual one, saves a
# screenshot of the main window (build/screenshots/run/main.png, or $TAVIK_RUN_SCREENSHOT), ends
# the program and returns.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
for arch in win32 win64; do
  cmake --preset "$arch" >/dev/null
  cmake --build --preset "$arch" --target TavikHotkey e2e_window_shot
done

had_display=""
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then had_display=1; fi

# The clean-up is armed before the start-up, so that a failed start leaves nothing running.
# shellcheck source=scripts/wine_env.sh
source scripts/wine_env.sh
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_init "$root/build"

case " $TAVIK_WINE_BITS " in
  *" 32 "*) arch=win32 loader=wine ;;
  *) arch=win64 loader=$TAVIK_WINE64 ;;
esac
exe="$root/build/$arch/TavikHotkey.exe"
echo "run: $exe"

if [ -n "$had_display" ]; then
  LC_ALL=zh_CN.UTF-8 "$loader" "$exe" "$@"
  exit 0
fi

shot=${TAVIK_RUN_SCREENSHOT:-$root/build/screenshots/run/main.png}
mkdir -p "$(dirname "$shot")"
LC_ALL=zh_CN.UTF-8 "$loader" "$exe" "$@" &
program=$!

# The shot is taken from inside Wine once every control of the window has painted; it waits
# for the window itself (at most 30 s).
bmp="${shot%.*}.bmp"
if ! "$loader" "$root/build/$arch/tests/e2e/e2e_window_shot.exe" 'Tavik快键工具箱' \
  "$bmp" </dev/null; then
  echo "run: no screenshot of the main window" >&2
  exit 1
fi
convert "$bmp" "$shot" && rm -f "$bmp"
echo "Screenshot of the main window: $shot"

# An orderly end: taskkill without /f asks the window to close, so the lists are saved.
"$loader" taskkill /im TavikHotkey.exe >/dev/null 2>&1 || true
if _wine_env_poll 500 _wine_env_gone "$program"; then
  wait "$program" || true
else
  echo "run: the program did not end within 10 s; Wine is stopped" >&2
fi
exit 0
