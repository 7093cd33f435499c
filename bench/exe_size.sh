#!/usr/bin/env bash
# Prints the size of the built programs (build them first: cmake --build --preset win32/win64).
set -euo pipefail
cd "$(dirname "$0")/.."
for arch in win32 win64; do
  exe="build/$arch/TavikHotkey.exe"
  if [ -f "$exe" ]; then
    printf '%s\t%s bytes\n' "$exe" "$(stat -c %s "$exe")"
  else
    printf '%s\tnot built\n' "$exe"
  fi
done
