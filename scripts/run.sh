#!/usr/bin/env bash
# Builds TavikHotkey.exe and starts it under Wine. On a usable $DISPLAY it runs there until you
# end it; with no display it starts a virtual one, saves a screenshot of the main window under
# build/screenshots and ends the program again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target TavikHotkey

had_display=""
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then had_display=1; fi

# shellcheck source=scripts/wine_env.sh
source scripts/wine_env.sh
wine_env_init "$root/build"
trap wine_env_stop EXIT
exe="$root/build/win32/TavikHotkey.exe"

if [ -n "$had_display" ]; then
  LC_ALL=zh_CN.UTF-8 wine "$exe" "$@"
  exit 0
fi

LC_ALL=zh_CN.UTF-8 wine "$exe" "$@" &
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name 'Tavik快键工具箱' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "run: the main window did not appear" >&2
  exit 1
fi
sleep 1
mkdir -p build/screenshots
import -window "$window" build/screenshots/run.png
echo "Screenshot of the main window: $root/build/screenshots/run.png"
# An orderly end: taskkill without /f asks the window to close, so the lists are saved.
wine taskkill /im TavikHotkey.exe >/dev/null 2>&1 || true
wait || true
