# shellcheck shell=bash
# Wine environment for the test and run scripts. Source this file, then:
#
#   wine_env_init BUILD_DIR   private prefix in BUILD_DIR/wineprefix, a display, a running
#                             persistent wineserver; exports WINEPREFIX, WINEDEBUG, WINEARCH,
#                             WINEDLLOVERRIDES and DISPLAY
#   wine_env_stop             stops that wineserver and the Xvfb that wine_env_init started
#
# Both are idempotent and quiet (wine's own chatter goes to BUILD_DIR/wine_env.log) and safe
# under `set -euo pipefail`. A fresh prefix takes about 20 s; later calls take well under 1 s.
# The prefix is 64-bit: it runs the 32-bit and the 64-bit builds alike.

# Xvfb started by this shell (empty when DISPLAY was already usable). Deliberately not exported:
# a nested script that sources this file reuses our display and must not stop it.
_WINE_ENV_XVFB_PID=""
_WINE_ENV_LOG=/dev/null

_wine_env_display_ok() {
  local d=$1
  [ -n "$d" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then
    xdpyinfo -display "$d" >/dev/null 2>&1
  else
    DISPLAY=$d xdotool getdisplaygeometry >/dev/null 2>&1
  fi
}

# Starts Xvfb on the first free display number from 99 up. Xvfb takes the display's lock file
# itself, so two scripts starting at once cannot end up on the same number: the loser exits
# and we move on to the next number.
_wine_env_start_xvfb() {
  local n pid i
  for ((n = 99; n < 199; n++)); do
    [ -e "/tmp/.X${n}-lock" ] && continue
    [ -e "/tmp/.X11-unix/X${n}" ] && continue
    Xvfb ":${n}" -screen 0 1280x1024x24 -nolisten tcp </dev/null >>"$_WINE_ENV_LOG" 2>&1 &
    pid=$!
    for ((i = 0; i < 250; i++)); do
      if ! kill -0 "$pid" 2>/dev/null; then
        break
      fi
      if _wine_env_display_ok ":${n}"; then
        _WINE_ENV_XVFB_PID=$pid
        export DISPLAY=":${n}"
        return 0
      fi
      sleep 0.02
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "wine_env: could not start Xvfb (see $_WINE_ENV_LOG)" >&2
  return 1
}

# Registry settings that every run needs: no window manager stalls, no audio noise, and CJK
# glyphs for the faces the program and Wine's dialogs ask for. Written as one UTF-16 .reg
# file so that the Chinese face names do not depend on the caller's locale.
_wine_env_registry() {
  local reg="$WINEPREFIX/tavik-settings.reg" face
  {
    printf '\xEF\xBB\xBF'
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Audio"=""\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for face in SimSun NSimSun 宋体 "Microsoft YaHei" 微软雅黑 Tahoma; do
      printf '"%s"="WenQuanYi Micro Hei"\r\n' "$face"
    done
  } | iconv -f UTF-8 -t UTF-16LE >"$reg"
  LC_ALL=zh_CN.UTF-8 wine reg import "$reg" </dev/null >>"$_WINE_ENV_LOG" 2>&1
}

# Pid of the wineserver that serves $WINEPREFIX, if any. A server works in a directory named
# server-<device>-<inode> of the prefix (both in hex).
_wine_env_server_pid() {
  local dev ino id pid
  dev=$(stat -c '%D' "$WINEPREFIX" 2>/dev/null) || return 0
  ino=$(stat -c '%i' "$WINEPREFIX")
  id=$(printf 'server-%s-%x' "$dev" "$ino")
  for pid in $(pgrep '^wineserver' || true); do
    if [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null || true)")" = "$id" ]; then
      echo "$pid"
      return 0
    fi
  done
}

# True when that server was started with a plain -p (stays up with no clients). Debian's
# wrapper starts every server with -p0 (exit with the last client); a later -p overrides it.
_wine_env_is_persistent() {
  local arg last=""
  while IFS= read -r -d '' arg; do
    case $arg in -p*) last=$arg ;; esac
  done <"/proc/$1/cmdline"
  [ "$last" = "-p" ]
}

_wine_env_persistent_server() {
  local pid i
  pid=$(_wine_env_server_pid)
  if [ -n "$pid" ]; then
    _wine_env_is_persistent "$pid" && return 0
    # A short-lived server started by a plain `wine`: it goes with its last client.
    wineserver -w </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
  fi
  wineserver -p </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
  for ((i = 0; i < 100; i++)); do
    pid=$(_wine_env_server_pid)
    [ -n "$pid" ] && return 0
    sleep 0.02
  done
  echo "wine_env: wineserver did not start (see $_WINE_ENV_LOG)" >&2
  return 1
}

wine_env_init() {
  local build_dir=${1:?usage: wine_env_init BUILD_DIR}
  mkdir -p "$build_dir"
  build_dir=$(cd "$build_dir" && pwd)
  _WINE_ENV_LOG="$build_dir/wine_env.log"

  export WINEPREFIX="$build_dir/wineprefix"
  export WINEDEBUG=-all
  export WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml="

  if ! _wine_env_display_ok "${DISPLAY:-}"; then
    if [ -n "$_WINE_ENV_XVFB_PID" ] && kill -0 "$_WINE_ENV_XVFB_PID" 2>/dev/null; then
      kill "$_WINE_ENV_XVFB_PID" 2>/dev/null || true
      wait "$_WINE_ENV_XVFB_PID" 2>/dev/null || true
    fi
    _WINE_ENV_XVFB_PID=""
    _wine_env_start_xvfb || return 1
  fi

  # The persistent server comes first, so that wineboot and every later start attach to it
  # instead of each spawning a short-lived one.
  mkdir -p "$WINEPREFIX"
  _wine_env_persistent_server || return 1

  local marker="$WINEPREFIX/.tavik-prefix-ready"
  if [ ! -f "$marker" ]; then
    if ! wineboot -i </dev/null >>"$_WINE_ENV_LOG" 2>&1; then
      echo "wine_env: wineboot -i failed (see $_WINE_ENV_LOG)" >&2
      return 1
    fi
    if ! _wine_env_registry; then
      echo "wine_env: registry settings failed (see $_WINE_ENV_LOG)" >&2
      return 1
    fi
    touch "$marker"
  fi
  return 0
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
    wineserver -w </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
  fi
  if [ -n "$_WINE_ENV_XVFB_PID" ]; then
    kill "$_WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$_WINE_ENV_XVFB_PID" 2>/dev/null || true
    _WINE_ENV_XVFB_PID=""
  fi
  return 0
}
