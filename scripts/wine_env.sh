# shellcheck shell=bash
# Wine environment for the test and run scripts. Source this file, then:
#
#   wine_env_init BUILD_DIR   finds out which builds Wine can run here, makes a private 64-bit
#                             prefix in BUILD_DIR/wineprefix, a display, and a persistent
#                             wineserver; exports WINEPREFIX, WINEDEBUG, WINEARCH,
#                             WINEDLLOVERRIDES, DISPLAY, TAVIK_WINE64 and TAVIK_WINE_BITS. With
#                             TAVIK_WINE_DPI set, a new prefix reports that DPI (LogPixels);
#                             give each DPI a BUILD_DIR of its own. With
#                             TAVIK_WINE_NO_XVIDMODE=1 a new prefix leaves XVidMode alone, as
#                             Xorg's dummy driver needs (scripts/monitors.sh).
#   wine_env_stop             stops that wineserver (and every Wine process of the prefix) and
#                             the Xvfb that wine_env_init started
#
# Arm the clean-up before the start-up (`trap wine_env_stop EXIT`, then `wine_env_init`): a
# start-up that fails half-way leaves nothing running then.
#
# TAVIK_WINE_BITS is "32 64" where the machine runs 32-bit programs and "64" where it runs none
# (some kernels refuse them: "IA-32 emulation off"), or where TAVIK_WINE64_ONLY=1 asks for the
# 64-bit path alone. It is found out by starting Wine's 32-bit loader, and said in one line when
# it is "64". TAVIK_WINE64 is Wine's 64-bit loader (unless set beforehand): it starts the 64-bit
# build and Wine's own tools (wineboot, reg, rundll32, taskkill) on every machine. Debian's
# `wine` wrapper starts the 32-bit loader whenever wine32 is installed, so it fails for 64-bit
# programs, too, on a machine that runs no 32-bit code; use it for the 32-bit build only.
#
# Both are idempotent, quiet (Wine's own output goes to BUILD_DIR/wine_env.log) and safe under
# `set -euo pipefail`. A fresh prefix takes about 15 s here; a later call takes about 0.02 s.
# The locale is left to the caller: run the program under LC_ALL=zh_CN.UTF-8 for the Chinese
# code page, or under C.UTF-8 for a non-Chinese system.
#
# When DISPLAY is empty or unusable, wine_env_init starts Xvfb on a free display and notes it in
# BUILD_DIR/wine_env.xvfb, so that a later init for the same build directory (from another
# shell, too) reuses that display instead of starting one more, and wine_env_stop ends it.

_WINE_ENV_LOG=${_WINE_ENV_LOG:-/dev/null}
_WINE_ENV_XVFB_NOTE=${_WINE_ENV_XVFB_NOTE:-}

_wine_env_display_ok() {
  [ -n "$1" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then
    xdpyinfo -display "$1" >/dev/null 2>&1
  else
    DISPLAY=$1 xdotool getdisplaygeometry >/dev/null 2>&1
  fi
}

# True while process $1 runs (a zombie counts as gone: nothing here reaps orphans).
_wine_env_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Runs the command every 20 ms until it succeeds, at most $1 times; false if it never did.
_wine_env_poll() {
  local tries=$1 i
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.02
  done
  return 1
}

# True when the command prints something.
_wine_env_prints() { [ -n "$("$@")" ]; }

_wine_env_gone() { ! _wine_env_alive "$1"; }

# Ends process $1 and waits until it is gone (at most 5 s).
_wine_env_end() {
  kill "$1" 2>/dev/null || return 0
  wait "$1" 2>/dev/null || true  # reaps it when this shell started it
  _wine_env_poll 250 _wine_env_gone "$1" || true
}

# The Xvfb noted for this build directory: "PID DISPLAY" if it still runs, nothing otherwise.
_wine_env_noted_xvfb() {
  local pid display
  [ -f "$_WINE_ENV_XVFB_NOTE" ] || return 0
  read -r pid display <"$_WINE_ENV_XVFB_NOTE" || true
  [ -n "${pid:-}" ] && [ -n "${display:-}" ] || return 0
  [ "$(cat "/proc/$pid/comm" 2>/dev/null || true)" = Xvfb ] || return 0
  _wine_env_alive "$pid" && _wine_env_display_ok "$display" && echo "$pid $display"
  return 0
}

# Starts Xvfb on the first free display number from 99 up. Xvfb takes the display's lock file
# itself, so two scripts starting at once cannot share a number: the loser exits and we try
# the next one.
_wine_env_start_xvfb() {
  local n pid i
  for ((n = 99; n < 199; n++)); do
    [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
    Xvfb ":${n}" -screen 0 1280x1024x24 -nolisten tcp </dev/null >>"$_WINE_ENV_LOG" 2>&1 &
    pid=$!
    # Not a job of the caller: a script's plain `wait` must not wait for the display.
    disown "$pid"
    for ((i = 0; i < 250; i++)); do
      _wine_env_alive "$pid" || break
      if _wine_env_display_ok ":${n}"; then
        echo "$pid :${n}" >"$_WINE_ENV_XVFB_NOTE"
        export DISPLAY=":${n}"
        return 0
      fi
      sleep 0.02
    done
    _wine_env_end "$pid"
  done
  echo "wine_env: could not start Xvfb (see $_WINE_ENV_LOG)" >&2
  return 1
}

# Registry settings that every run needs: no window manager stalls, no audio noise, and CJK
# glyphs for the faces the program and Wine's dialogs ask for; with TAVIK_WINE_DPI, the DPI that
# Wine reports (LogPixels). One UTF-16 .reg file, so that the Chinese face names do not depend on
# the caller's locale.
_wine_env_registry() {
  local reg="$WINEPREFIX/tavik-settings.reg" face
  {
    printf '\xEF\xBB\xBF'
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Audio"=""\r\n\r\n'
    if [ "${TAVIK_WINE_NO_XVIDMODE:-0}" = 1 ]; then
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"UseXVidMode"="N"\r\n\r\n'
    fi
    if [ -n "${TAVIK_WINE_DPI:-}" ]; then
      printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"LogPixels"=dword:%08x\r\n\r\n' \
        "$TAVIK_WINE_DPI"
    fi
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for face in SimSun NSimSun 宋体 "Microsoft YaHei" 微软雅黑 Tahoma; do
      printf '"%s"="WenQuanYi Micro Hei"\r\n' "$face"
    done
  } | iconv -f UTF-8 -t UTF-16LE >"$reg"
  LC_ALL=zh_CN.UTF-8 "$TAVIK_WINE64" reg.exe import "$reg" </dev/null >>"$_WINE_ENV_LOG" 2>&1
}

# Wine draws the title-bar buttons, check marks and scroll arrows with glyphs of its Marlett
# font. Debian's Wine 8 reads fonts from the prefix's C:\windows\Fonts and from fontconfig only,
# not from its own font folder (where fonts-wine puts Marlett), and wineboot copies nothing into
# the prefix: without this copy the buttons show as the letters "0 1 r" in another face.
_wine_env_fonts() {
  local font=/usr/share/wine/fonts/marlett.ttf fonts="$WINEPREFIX/drive_c/windows/Fonts"
  [ -e "$fonts/marlett.ttf" ] && return 0
  if [ ! -r "$font" ]; then
    echo "wine_env: no $font (package fonts-wine): title-bar buttons show as letters" >&2
    return 0
  fi
  mkdir -p "$fonts" && cp "$font" "$fonts/"
}

# Pid of the wineserver that serves $WINEPREFIX, if any: it works in a directory named
# server-<device>-<inode> after the prefix (both in hex).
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

# True when server $1 was started with a plain -p (stays up without clients). Debian's wrapper
# starts every server with -p0 (ends with its last client); a later -p overrides that.
_wine_env_is_persistent() {
  local arg last="" args=()
  # A process may end while we look: that is no error, just not a persistent server.
  { mapfile -d '' args <"/proc/$1/cmdline"; } 2>/dev/null || return 1
  for arg in "${args[@]}"; do
    case $arg in -p*) last=$arg ;; esac
  done
  [ "$last" = "-p" ]
}

_wine_env_persistent_server() {
  local pid
  pid=$(_wine_env_server_pid)
  if [ -n "$pid" ]; then
    _wine_env_is_persistent "$pid" && return 0
    # A short-lived server that a plain `wine` started: it ends with its last client.
    wineserver -w </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
  fi
  wineserver -p </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
  _wine_env_poll 100 _wine_env_prints _wine_env_server_pid && return 0
  echo "wine_env: wineserver did not start (see $_WINE_ENV_LOG)" >&2
  return 1
}

# Pids of processes of this prefix whose command line contains $1.
_wine_env_prefix_pids() {
  local p args=()
  for p in /proc/[0-9]*; do
    # A process that ends during the walk is simply not listed.
    { mapfile -d '' args <"$p/cmdline"; } 2>/dev/null || continue
    case "${args[*]}" in
      *"$1"*)
        if grep -qzxF "WINEPREFIX=$WINEPREFIX" "$p/environ" 2>/dev/null &&
          _wine_env_alive "${p#/proc/}"; then
          echo "${p#/proc/}"
        fi
        ;;
    esac
  done
}

# Keeps Wine's desktop process (explorer.exe /desktop) running between programs. Without it the
# first program of each test starts the desktop, which inherits that program's standard error
# (Wine hands Unix fd 2 to every child) and holds it until a second after the last program on
# the desktop has ended: ctest, which reads a test's output through a pipe, then waits about
# 1 s more per test. The keeper is an idle process on the desktop (rundll32 waiting for a
# message to a hidden window); it starts the desktop itself, with our log as standard error.
_wine_env_keep_desktop() {
  _wine_env_prints _wine_env_prefix_pids 'rundll32.exe user32.dll,WaitMessage' && return 0
  "$TAVIK_WINE64" rundll32.exe user32.dll,WaitMessage </dev/null >>"$_WINE_ENV_LOG" 2>&1 &
  disown "$!"
  _wine_env_poll 500 _wine_env_prints _wine_env_prefix_pids 'explorer.exe /desktop' && return 0
  echo "wine_env: the Wine desktop did not start (see $_WINE_ENV_LOG)" >&2
  return 1
}

# Sets TAVIK_WINE64 and TAVIK_WINE_BITS (see the top of this file). The 32-bit loader is tried
# for real: `--version` is answered by the loader itself, before any prefix or server.
_wine_env_bits() {
  local loader32=/usr/lib/wine/wine why
  if [ -z "${TAVIK_WINE64:-}" ]; then
    TAVIK_WINE64=/usr/lib/wine/wine64
    [ -x "$TAVIK_WINE64" ] || TAVIK_WINE64=$(command -v wine64 || echo wine)
  fi
  export TAVIK_WINE64
  if [ "${TAVIK_WINE64_ONLY:-0}" = 1 ]; then
    why="TAVIK_WINE64_ONLY=1"
  elif [ ! -e "$loader32" ]; then
    why="$loader32 is missing"
  elif why=$("$loader32" --version </dev/null 2>&1); then
    why=""
  else
    why="$loader32: ${why##*: }"
  fi
  if [ -z "$why" ]; then
    export TAVIK_WINE_BITS="32 64"
    return 0
  fi
  if [ "${TAVIK_WINE_BITS:-}" != 64 ]; then
    echo "wine_env: 64-bit Wine only ($why): the 64-bit build runs under $TAVIK_WINE64"
  fi
  export TAVIK_WINE_BITS=64
}

wine_env_init() {
  local build_dir=${1:?usage: wine_env_init BUILD_DIR} noted
  mkdir -p "$build_dir"
  build_dir=$(cd "$build_dir" && pwd)
  _WINE_ENV_LOG="$build_dir/wine_env.log"
  _WINE_ENV_XVFB_NOTE="$build_dir/wine_env.xvfb"

  export WINEPREFIX="$build_dir/wineprefix"
  export WINEDEBUG=-all
  export WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml="
  _wine_env_bits

  if ! _wine_env_display_ok "${DISPLAY:-}"; then
    noted=$(_wine_env_noted_xvfb)
    if [ -n "$noted" ]; then
      export DISPLAY=${noted#* }
    else
      _wine_env_start_xvfb || return 1
    fi
  fi

  # The persistent server comes first, so that wineboot and every later start attach to it
  # instead of each spawning a short-lived one.
  mkdir -p "$WINEPREFIX"
  _wine_env_persistent_server || return 1

  local marker="$WINEPREFIX/.tavik-prefix-ready"
  if [ ! -f "$marker" ]; then
    if ! "$TAVIK_WINE64" wineboot.exe -i </dev/null >>"$_WINE_ENV_LOG" 2>&1; then
      echo "wine_env: wineboot -i failed (see $_WINE_ENV_LOG)" >&2
      return 1
    fi
    if ! _wine_env_registry; then
      echo "wine_env: registry settings failed (see $_WINE_ENV_LOG)" >&2
      return 1
    fi
    if [ -n "${TAVIK_WINE_DPI:-}" ] || [ "${TAVIK_WINE_NO_XVIDMODE:-0}" = 1 ]; then
      # Wine reads LogPixels when its server starts, and the X11 settings when its desktop does.
      wineserver -k </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
      wineserver -w </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
      _wine_env_persistent_server || return 1
    fi
    touch "$marker"
  fi
  _wine_env_fonts || return 1
  _wine_env_keep_desktop || return 1
  return 0
}

wine_env_stop() {
  local noted
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && [ -n "$(_wine_env_server_pid)" ]; then
    wineserver -k </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
    wineserver -w </dev/null >>"$_WINE_ENV_LOG" 2>&1 || true
  fi
  if [ -n "$_WINE_ENV_XVFB_NOTE" ]; then
    noted=$(_wine_env_noted_xvfb)
    if [ -n "$noted" ]; then
      _wine_env_end "${noted%% *}"
      if [ "${DISPLAY:-}" = "${noted#* }" ]; then unset DISPLAY; fi
    fi
    rm -f "$_WINE_ENV_XVFB_NOTE"
  fi
  return 0
}
