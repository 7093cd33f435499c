#!/usr/bin/env bash
# Makes the release archives, dist/TavikHotkey-<version>-win64.zip and -win32.zip, each holding
# the program, its help file Help.chm, 说明.txt (what the program is, how to start it, where its
# lists live, how to remove it) and SHA256SUMS of those three. The version is the project's
# (CMakeLists.txt). Builds both programs first, and installs what it needs (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
mkdir -p dist
for arch in win64 win32; do
  cmake --preset "$arch" >/dev/null
  cmake --build --preset "$arch" --target TavikHotkey help_file
  version=$(cat "build/$arch/version.txt")
  stage="build/$arch/release"
  rm -rf "$stage"
  mkdir -p "$stage"
  cp "build/$arch/TavikHotkey.exe" "build/$arch/Help.chm" "$stage/"
  # Notepad on every Windows reads the text as UTF-8 by its byte-order mark; CR LF line ends.
  {
    printf '\xEF\xBB\xBF'
    sed -e "s/@VERSION@/$version/" -e "s/@BITS@/${arch#win}/" -e 's/$/\r/' resources/说明.txt.in
  } >"$stage/说明.txt"
  files=(TavikHotkey.exe Help.chm 说明.txt)
  (cd "$stage" && sha256sum "${files[@]}" >SHA256SUMS)
  archive="$root/dist/TavikHotkey-$version-$arch.zip"
  rm -f "$archive"
  # CMake's archiver marks a name that is not plain ASCII as UTF-8 (Windows then shows 说明.txt
  # right) when it runs in a UTF-8 locale.
  (cd "$stage" && LC_ALL=C.UTF-8 cmake -E tar cf "$archive" --format=zip "${files[@]}" SHA256SUMS)
  echo "package: $archive"
done
