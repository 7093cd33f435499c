#!/usr/bin/env bash
# Reads a built TavikHotkey.exe (32-bit or 64-bit; no Wine needed) and fails unless
#  - it imports only libraries that Windows always loads from the system folder (its known
#    DLLs) and comctl32, which the manifest takes from the system's side-by-side store: any other
#    library imported by name is looked for beside the program first, where a planted copy would
#    run before any code of ours;
#  - the first call at its entry point is SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32),
#    reached by no jump before it: nothing, not even the C runtime's start-up, runs before the
#    library search is limited to the system folder;
#  - it imports no ChangeWindowMessageFilter(Ex): files are dropped on it only from programs of
#    its own integrity level, never from a lower one (the one message it lets through, the
#    shell's TaskbarCreated, loads the function by name: notification_area.cpp).
#
#   scripts/check_exe.sh [--allow "name.dll ..."] EXE...
#
# --allow replaces the list of allowed libraries (to show that the check finds one outside it).
# Uses the mingw-w64 objdump of the exe's kind (package binutils-mingw-w64-*).
set -euo pipefail

# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs (and KnownDLLs32) of Windows
# 10 and 11, plus comctl32.
allowed="advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll difxapi.dll gdi32.dll
gdiplus.dll imagehlp.dll imm32.dll kernel32.dll msctf.dll msvcrt.dll normaliz.dll nsi.dll
ole32.dll oleaut32.dll psapi.dll rpcrt4.dll sechost.dll setupapi.dll shcore.dll shell32.dll
shlwapi.dll user32.dll wldap32.dll ws2_32.dll comctl32.dll"
if [ "${1:-}" = --allow ]; then
  allowed=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--allow \"name.dll ...\"] EXE..." >&2; exit 2; }
allowed=" $(echo "$allowed" | tr '[:upper:]' '[:lower:]' | tr -s ' \n' '  ') "

# LOAD_LIBRARY_SEARCH_SYSTEM32
search_flag=0x800

check() {
  local exe=$1 objdump headers start base slot_size imports import entry first before called
  local failed=0
  if i686-w64-mingw32-objdump -f "$exe" 2>/dev/null | grep -q 'file format pei-i386'; then
    objdump=i686-w64-mingw32-objdump slot_size=4
  elif x86_64-w64-mingw32-objdump -f "$exe" 2>/dev/null | grep -q 'file format pei-x86-64'; then
    objdump=x86_64-w64-mingw32-objdump slot_size=8
  else
    echo "check_exe: $exe: not a Windows program" >&2
    return 1
  fi
  headers=$("$objdump" -p "$exe")
  start=$("$objdump" -f "$exe" | awk '/^start address/ {print $3}')
  base=$(awk '$1 == "ImageBase" {print "0x" $2}' <<<"$headers")

  # Every imported function as "LIBRARY FUNCTION SLOT": its slot in the import address table,
  # where the loader puts the function's address, as an offset from the image's base. The
  # import table gives each library's first slot and its functions in the order of their slots.
  imports=$(awk '
    /^ [0-9a-f]+\t[0-9a-f]+ [0-9a-f]+ [0-9a-f]+ [0-9a-f]+ [0-9a-f]+$/ { thunk = $NF; next }
    /^\tDLL Name: / { dll = $3; n = 0; next }
    /^\t[0-9a-f]+\t/ && dll != "" { print dll, $NF, thunk, n++ }
    /^$/ { dll = "" }' <<<"$headers" |
    while read -r dll function thunk index; do
      echo "$dll $function $((0x$thunk + index * slot_size))"
    done)

  if ! grep -qi '^kernel32\.dll ' <<<"$imports"; then
    echo "check_exe: $exe: no import table read (objdump's output not understood)" >&2
    return 1
  fi
  while read -r import; do
    if [[ "$allowed" != *" ${import,,} "* ]]; then
      echo "check_exe: $exe imports $import, which Windows looks for beside the program first" >&2
      failed=1
    fi
  done < <(awk '/^\tDLL Name: / {print $3}' <<<"$headers")

  if grep -qiE ' changewindowmessagefilter(ex)? ' <<<"$imports"; then
    echo "check_exe: $exe opens a window's message filter to programs of a lower integrity level" >&2
    failed=1
  fi

  # The instructions from the entry point up to the first that can leave the straight line.
  entry=$("$objdump" -d --start-address="$start" --stop-address=$((start + 96)) "$exe" |
    awk -F'\t' '/^ +[0-9a-f]+:\t/ && NF >= 3 {print $3}')
  first=$(grep -m1 -E '^((rep[a-z]*|bnd|notrack) +)*(l?call|l?jmp|j[a-z]+|l?ret|iret|loop|int|ud2|hlt|sys)' \
    <<<"$entry" || true)
  before=$(awk -v first="$first" '$0 == first {exit} {print}' <<<"$entry")
  called=""
  if [[ "$first" =~ ^call\ +\*[^#]*#\ (0x[0-9a-f]+)$ ]] ||
    [[ "$first" =~ ^call\ +\*(0x[0-9a-f]+)$ ]]; then
    called=$(awk -v slot=$((BASH_REMATCH[1] - base)) '$3 == slot {print $1 "!" $2}' <<<"$imports")
  fi
  if [ "${called,,}" != "kernel32.dll!setdefaultdlldirectories" ]; then
    echo "check_exe: $exe: the first call at the entry point ($start) is not" \
      "SetDefaultDllDirectories but: ${first:-nothing}${called:+ ($called)}" >&2
    failed=1
  elif ! grep -qE "\\\$$search_flag," <<<"$before"; then
    echo "check_exe: $exe: SetDefaultDllDirectories is called at the entry point, but not" \
      "with LOAD_LIBRARY_SEARCH_SYSTEM32 ($search_flag):" "${before//$'\n'/; }" >&2
    failed=1
  fi
  [ "$failed" = 0 ] || return 1
  echo "check_exe: $exe imports only$(awk '/^\tDLL Name: / {printf " %s", $3}' <<<"$headers");" \
    "its entry point calls SetDefaultDllDirectories($search_flag) first"
}

status=0
for exe in "$@"; do check "$exe" || status=1; done
exit $status
