# shellcheck shell=bash
# A display of several monitors for the scenarios that need them. Source this file, then:
#
#   monitors_start LOG_DIR   starts Xorg with the dummy driver and scripts/xorg-monitors.conf
#                            (the primary monitor, one to its right, one above it) on the first
#                            free display from :160 up, and exports DISPLAY
#   monitors_stop            ends that Xorg
#
# Xvfb gives Wine one monitor whatever its screens; Xorg's dummy devices joined by Xinerama give
# it one a screen. Wine 8 needs HKCU\Software\Wine\X11 Driver UseXVidMode=N with them
# (TAVIK_WINE_NO_XVIDMODE=1 for wine_env_init), or it fails on the dummy's video modes. Xorg
# runs as root here, as the test command does.

_MONITORS_PID=""

monitors_start() {
  local log_dir=${1:?usage: monitors_start LOG_DIR} conf n pid i
  conf="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/xorg-monitors.conf"
  mkdir -p "$log_dir"
  for ((n = 160; n < 200; n++)); do
    [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
    Xorg ":${n}" -config "$conf" -noreset -nolisten tcp -novtswitch -sharevts \
      -logfile "$log_dir/Xorg.log" </dev/null >>"$log_dir/Xorg.out" 2>&1 &
    pid=$!
    disown "$pid"
    for ((i = 0; i < 500; i++)); do
      if ! kill -0 "$pid" 2>/dev/null; then break; fi
      if xdpyinfo -display ":${n}" >/dev/null 2>&1; then
        _MONITORS_PID=$pid
        export DISPLAY=":${n}"
        return 0
      fi
      sleep 0.02
    done
    kill "$pid" 2>/dev/null || true
  done
  echo "monitors: could not start Xorg with the dummy driver (see $log_dir/Xorg.log)" >&2
  return 1
}

monitors_stop() {
  [ -n "$_MONITORS_PID" ] || return 0
  kill "$_MONITORS_PID" 2>/dev/null || true
  local i
  for ((i = 0; i < 250; i++)); do
    kill -0 "$_MONITORS_PID" 2>/dev/null || break
    sleep 0.02
  done
  _MONITORS_PID=""
  return 0
}
